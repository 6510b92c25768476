/*
 * Builds one session's chain of objects, each member taking references to members built before it.
 * The pipeline's front-end and clause-driver hooks are routed to the English or Esperanto half by
 * the session's current language. Every language other than Esperanto goes through the English
 * half.
 */
#include "app/translator.h"

#include "english/english_front_end.h"
#include "esperanto/affix_table.h"
#include "esperanto/esperanto_front_end.h"

namespace kotobi {

// Members are built in declaration order, so tables_ exists before lookup_ and realizer_ take
// *tables_.
Translator::Translator(MessageSink& sink, std::shared_ptr<const ConjugationTables> tables)
    : tables_(tables ? std::move(tables)
                     : std::make_shared<const ConjugationTables>(BuildConjugationTables())),
      files_(sink, [this] { session.LetEventsRun(); }),
      dictionaries_(files_, sink),
      lookup_(session, files_, *tables_),
      english_(lookup_),
      esperanto_(lookup_),
      englishTransfer_(english_),
      esperantoTransfer_(esperanto_),
      realizer_(*tables_) {
  // Each time the basic Esperanto dictionary opens, its headwords refill the affix table and the
  // u-breve notation that OpenDictionaries has just reset.
  dictionaries_.onBasicEsperantoOpened = [this](DictionaryFiles& files) {
    ReadEsperantoHeadwords(files, esperanto_.affixes, esperanto_.UBreveNotation);
  };
}

void Translator::SetDictionaryPaths(u16view basic, u16view specialised, bool specialisedInUse) {
  dictionaries_.Paths = {u16(basic), u16(specialised)};
  dictionaries_.SpecialisedInUse = specialisedInUse;
  lookup_.specialisedInUse = specialisedInUse;
}

int Translator::OpenDictionaries() {
  CloseDictionaries();
  esperanto_.affixes.clear();
  // Resetting before the opens means a language switch leaves no Esperanto affixes behind; the
  // callback above refills them.
  esperanto_.UBreveNotation = u"u~";
  const int basic = dictionaries_.OpenDictionary(0, session.CurrentLanguage);
  // The specialised dictionary's result is not returned. Lookups use that dictionary only when it
  // is both wanted and actually open.
  dictionaries_.OpenDictionary(1, session.CurrentLanguage);
  lookup_.specialisedInUse = dictionaries_.SpecialisedInUse && dictionaries_.IsOpen(1);
  return basic;
}

void Translator::CloseDictionaries() {
  dictionaries_.CloseDictionary(0);
  dictionaries_.CloseDictionary(1);
}

u16 Translator::FrontEnd(u16& sentence) {
  if (session.CurrentLanguage == kEsperanto) {
    lookup_.inflection = &esperantoRules_;
    lookup_.affixes = &esperanto_.affixes;
    return EsperantoFrontEnd(esperanto_, sentence);
  }
  // The "other" language uses the English front end without any inflection rules.
  lookup_.inflection = session.CurrentLanguage == kEnglish ? &englishRules_ : nullptr;
  lookup_.affixes = nullptr;
  return EnglishFrontEnd(english_, sentence);
}

u16 Translator::TranslateClauses() {
  if (session.CurrentLanguage == kEsperanto) return ClauseDriver(session, esperantoTransfer_, realizer_);
  return ClauseDriver(session, englishTransfer_, realizer_);
}

PipelineHooks Translator::Hooks() {
  PipelineHooks hooks;
  hooks.EnglishFrontEnd = [this](Session&, u16& sentence) { return FrontEnd(sentence); };
  hooks.EsperantoFrontEnd = [this](Session&, u16& sentence) {
    // Only the Esperanto hook trims the sentence, and the trimmed text is written back to the
    // caller's sentence.
    sentence = Trim(sentence);
    return FrontEnd(sentence);
  };
  hooks.ClauseDriver = [this](Session&) { return TranslateClauses(); };
  // Several sentences typed on one line are translated one by one.
  hooks.SentencesOfInput = [](u16view input) { return SentencesOfLine(input); };
  return hooks;
}

}  // namespace kotobi
