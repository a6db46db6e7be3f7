/*
 * Completion latches: the call that first reaches requiredValue returns true with wasCompleted
 * false.
 */
#include "progress/Achievement.h"

namespace brixelo {

bool Achievement::IsCompleted(bool& wasCompleted) {
    wasCompleted = completed;
    if (value < requiredValue) return completed;
    completed = true;
    return true;
}

} // namespace brixelo
