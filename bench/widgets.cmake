velto_bench(list_bench ${CMAKE_CURRENT_LIST_DIR}/list_bench.cpp)
velto_bench(input_field_bench ${CMAKE_CURRENT_LIST_DIR}/input_field_bench.cpp)
velto_bench(values_form_bench ${CMAKE_CURRENT_LIST_DIR}/values_form_bench.cpp)
