// Compiled as part of the editor's layer, this include must not be found: the editor does not
// link the plots, so their folder is not on its include path.
#include "plot/GraphViews.h"
