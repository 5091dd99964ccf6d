/*
 * Hands a focus change on to the item it holds.
 */
#include "tui/flex.h"

namespace velto::tui {

void Flex::setFocus(bool focused) {
    focused_ = focused;
    item_->setFocus(focused);
}

} // namespace velto::tui
