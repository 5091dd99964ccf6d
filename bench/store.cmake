# Throughput of the command file's reader and writer. Where simdjson or nlohmann/json is
# installed, the same bytes are also read with it in the same run, as a reference.
velto_bench(store_bench ${CMAKE_CURRENT_LIST_DIR}/store_bench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/store_file_bench.cpp)

find_package(simdjson CONFIG QUIET)
if(simdjson_FOUND)
  target_sources(store_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/store_bench_simdjson.cpp)
  target_link_libraries(store_bench PRIVATE simdjson::simdjson)
endif()

find_package(nlohmann_json CONFIG QUIET)
if(nlohmann_json_FOUND)
  target_sources(store_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/store_bench_nlohmann.cpp)
  target_link_libraries(store_bench PRIVATE nlohmann_json::nlohmann_json)
endif()
