# The subsystems and the ones below them that each may use (include and link
# against). Read by CMakeLists.txt, which links the subsystem libraries along
# these lines, and by check_layers.cmake, which fails the build on an include
# that goes against them. The table has no cycle, so neither can the code.
#
# Lowest first:
#   frame       the word and token tables, tokenizer, editing operations,
#               clause driver, trace, file access, shared helpers
#   japanese    output codes, conjugation, surface realization, word by word
#   dictionary  dictionary files, lookup into the word table (which realizes
#               the readings it inserts), insertion, pruning, update
#   source      sentence segmentation, HTML sources, letter notations (the
#               hyphen join asks the dictionary whether a joined word exists)
#   english, esperanto   each language's analysis and transfer
#   app         the window-free application logic (the translate command)
#   cli, gui, tools      the programs
set(KOTOBI_LAYERS frame japanese dictionary source english esperanto app cli gui tools)
set(KOTOBI_USES_frame)
set(KOTOBI_USES_japanese frame)
set(KOTOBI_USES_dictionary frame japanese)
set(KOTOBI_USES_source frame japanese dictionary)
set(KOTOBI_USES_english frame japanese dictionary)
set(KOTOBI_USES_esperanto frame japanese dictionary source)
set(KOTOBI_USES_app frame japanese dictionary source english esperanto)
set(KOTOBI_USES_cli frame japanese dictionary source english esperanto app)
set(KOTOBI_USES_gui frame japanese dictionary source english esperanto app)
set(KOTOBI_USES_tools frame japanese dictionary)
