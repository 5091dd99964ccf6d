velto_bench(tui_bench ${CMAKE_CURRENT_LIST_DIR}/tui_bench.cpp)
