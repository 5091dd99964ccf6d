velto_bench(filter_bench ${CMAKE_CURRENT_LIST_DIR}/filter_bench.cpp)
