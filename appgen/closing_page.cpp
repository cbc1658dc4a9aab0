// PLACEHOLDER: replaced by the closing page and application file.
#include <cstdlib>
#include "appgen/appgen.h"
void closingPage() { std::exit(0); }
void writeApplicationFile() { std::exit(0); }
