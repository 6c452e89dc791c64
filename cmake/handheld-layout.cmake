# The handheld's instruction cache holds 16 KB, a fraction of the code that a frame runs. Laid out as
# the compiler leaves it, the hot functions lie among cold ones and evict each other. The list in
# handheld-function-order.txt, which scripts/order-functions makes from a profile, puts them together
# in an order that a model of the cache found to miss least.
set(function_order ${CMAKE_CURRENT_LIST_DIR}/handheld-function-order.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${function_order})
add_compile_options(-ffunction-sections)

# lld lays the functions out as the list names them. The copy is named after its content, so that a new
# list changes the link's command and relinks every program.
file(SHA1 ${function_order} digest)
set(link_order ${PROJECT_BINARY_DIR}/handheld-function-order-${digest}.txt)
configure_file(${function_order} ${link_order} COPYONLY)
add_link_options(LINKER:--symbol-ordering-file=${link_order} LINKER:--no-warn-symbol-ordering)
