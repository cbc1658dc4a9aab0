// Where the installed programs find their data: share/orvex/ beside the
// installation, found from the running executable so that a moved install
// keeps working. Internal to graphics/.
#pragma once

#include <string>

namespace dos::detail {

// The installed copy of a data file given by a bare name ("modern.fon"):
// <directory of the executable>/<ORVEX_DATA_FROM_BIN>/name. Empty for a name
// holding a '/' (a path chosen by the caller is used as given) and when the
// executable cannot be located.
std::string installedDataFile(const char* name);

}  // namespace dos::detail
