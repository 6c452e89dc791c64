# The handheld's instruction cache holds 16 KB, a fraction of the code that a frame runs. Laid out as
# the compiler leaves it, the hot functions lie among cold ones and evict each other. The list in
# handheld-function-order.txt, which scripts/order-functions makes from a profile, puts them together
# in an order that a model of the cache found to miss least.
set(function_order ${CMAKE_CURRENT_LIST_DIR}/handheld-function-order.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${function_order})
add_compile_options(-ffunction-sections)

# A toolchain that links with lld sets VEXA_LINKER_ORDERS_SYMBOLS, for lld takes the functions' names
# as they are. gold, the linker that orders them otherwise, takes the names of their sections.
file(STRINGS ${function_order} functions)
if(NOT VEXA_LINKER_ORDERS_SYMBOLS)
    list(TRANSFORM functions PREPEND .text.)
endif()
list(JOIN functions "\n" order)

# Named after its content, so that a new list changes the link's command and relinks every program.
string(MD5 digest "${order}")
set(link_order ${PROJECT_BINARY_DIR}/handheld-link-order-${digest}.txt)
file(WRITE ${link_order} "${order}\n")
if(VEXA_LINKER_ORDERS_SYMBOLS)
    add_link_options(-Wl,--symbol-ordering-file=${link_order} -Wl,--no-warn-symbol-ordering)
else()
    add_link_options(-fuse-ld=gold -Wl,--section-ordering-file=${link_order})
endif()
