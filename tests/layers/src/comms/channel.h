  #  include "emulation/cztrxhan.h"
// #include "view/cztvw.h"
