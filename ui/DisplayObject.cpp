/*
 * Hands out object numbers from one counter shared by every ObjectId, starting at 1.
 */
#include "ui/DisplayObject.h"

namespace md {

std::uint32_t ObjectId::Next() {
    static std::uint32_t next = 0;
    return ++next;
}

} // namespace md
