// One translation session of the application: the sentence tables, the
// dictionaries of the current language, the shared conjugation tables, and
// the entry points the translate command calls (front end, clause driver).
#pragma once

#include <memory>

#include "app/pipeline.h"
#include "dictionary/dictionaries.h"
#include "dictionary/dictionary_store.h"
#include "dictionary/lookup_context.h"
#include "english/english_analysis.h"
#include "english/english_transfer.h"
#include "esperanto/esperanto_context.h"
#include "esperanto/esperanto_transfer.h"
#include "esperanto/word_analysis.h"
#include "frame/clause_driver.h"
#include "japanese/conjugation.h"
#include "japanese/realize.h"

namespace kotobi {

class Translator {
 public:
  // `tables` may be shared between sessions; built here when null.
  explicit Translator(MessageSink& sink,
                      std::shared_ptr<const ConjugationTables> tables = nullptr);
  Translator(const Translator&) = delete;
  Translator& operator=(const Translator&) = delete;

  Session session;

  // Dictionaries opened from now on come from `store`, which shares one
  // image of each file between all the sessions that use it.
  void UseDictionaryStore(std::shared_ptr<DictionaryStore> store) { files_.UseStore(std::move(store)); }

  // Dictionary settings: paths of the basic (0) and specialised (1)
  // dictionaries and whether the specialised one is used.
  void SetDictionaryPaths(u16view basic, u16view specialised, bool specialisedInUse);
  // Closes and opens both dictionaries of the current language; -1 when
  // the basic dictionary could not be opened (the message was shown).
  int OpenDictionaries();
  void CloseDictionaries();
  bool BasicOpen() const { return dictionaries_.IsOpen(0); }

  // The language's front end over one sentence (which it may rewrite);
  // returns the word-by-word text.
  u16 FrontEnd(u16& sentence);
  // Translates the word table the front end left; returns the sentence.
  u16 TranslateClauses();

  // Hooks for the translate command bound to this session.
  PipelineHooks Hooks();

  LookupContext& Lookup() { return lookup_; }
  EnglishContext& English() { return english_; }
  EsperantoContext& Esperanto() { return esperanto_; }
  DictionaryFiles& Files() { return files_; }

 private:
  std::shared_ptr<const ConjugationTables> tables_;
  DictionaryFiles files_;
  Dictionaries dictionaries_;
  LookupContext lookup_;
  EnglishContext english_;
  EnglishInflectionRules englishRules_;
  EsperantoContext esperanto_;
  EsperantoInflectionRules esperantoRules_;
  EnglishTransfer englishTransfer_;
  EsperantoTransfer esperantoTransfer_;
  ConjugationRealizer realizer_;
};

}  // namespace kotobi
