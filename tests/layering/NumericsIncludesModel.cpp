// Compiled as part of the numerics' layer, this include must not be found: the numerics sit
// below the document and its texts.
#include "model/Document.h"
