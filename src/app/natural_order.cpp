/*
 * Provides the single std::string instantiation that the header's extern template relies on.
 */
#include "app/natural_order.hpp"

namespace lib
{

template struct basic_natural_order_comparator<std::string>;

} // namespace lib
