# The sources that a unity build compiles each on its own, because what they declare at file scope reaches the sources
# compiled after them: compression.cpp asks zlib for its const pointers, which another source's include of zlib would
# have settled first; speaker.cpp includes the loader's header, which declares dlclose otherwise than display.cpp, which
# defines its own; save_game.cpp's file-wide `using enum` meets the one in the name table that save_load_result.cpp
# makes for that enumeration; and the tests below name the enumerators of a type, or the members of a namespace, for
# the whole file, where another source of their program means the engine's `Count` or `Callback`. The other sources'
# file-local names differ from those of every source batched with them, even in batches of 32.
set(tsr_sources_apart
    src/engine/files/compression.cpp
    src/engine/sound/speaker.cpp
    src/save/file/save_load_result.cpp
    tests/battle/abilities/comparator_test.cpp
    tests/battle/board/board_in_battle_test.cpp
    tests/battle/rules/whole_battle_test.cpp
    tests/core/events/event_dispatcher_test.cpp
    tests/heroes/catalogue_test.cpp
)
set_source_files_properties(${tsr_sources_apart} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
