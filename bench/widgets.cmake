velto_bench(list_bench ${CMAKE_CURRENT_LIST_DIR}/list_bench.cpp)
