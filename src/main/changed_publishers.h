#pragma once

#include "data/group_data.h"

namespace rekol {

// How many publishers of `copy` another version of the group, `file`, holds
// differently: a record with any byte changed, a note of the record with
// another text, or a record `file` does not have. Records are matched by
// their number.
int ChangedPublishers(const GroupData& copy, const GroupData& file);

} // namespace rekol
