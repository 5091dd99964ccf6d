velto_bench(launch_bench ${CMAKE_CURRENT_LIST_DIR}/launch_bench.cpp)
