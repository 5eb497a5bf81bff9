/*
 * Leaves standard error untouched: both constructor and destructor do nothing.
 */
#include "platform/QuietStandardError.h"

namespace md::platform {

QuietStandardError::QuietStandardError() = default;
QuietStandardError::~QuietStandardError() = default;

} // namespace md::platform
