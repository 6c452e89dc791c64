# The handheld's instruction cache holds 16 KB, a fraction of the code that a frame runs. Laid out as
# the compiler leaves it, the hot functions lie among cold ones and evict each other. The list in
# handheld-function-order.txt, which scripts/order-functions makes from a profile, puts them together
# in an order that a model of the cache found to miss least.
set(function_order ${CMAKE_CURRENT_LIST_DIR}/handheld-function-order.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${function_order})

# gold takes the list as the names of sections, one a function.
file(STRINGS ${function_order} functions)
list(TRANSFORM functions PREPEND .text.)
list(JOIN functions "\n" sections)
# Named after its content, so that a new list changes the link's command and relinks every program.
string(MD5 digest "${sections}")
set(section_order ${PROJECT_BINARY_DIR}/handheld-section-order-${digest}.txt)
file(WRITE ${section_order} "${sections}\n")

add_compile_options(-ffunction-sections)
add_link_options(-fuse-ld=gold -Wl,--section-ordering-file=${section_order})
