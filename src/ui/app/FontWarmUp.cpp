#include "ui/app/FontWarmUp.h"

#ifdef YIRL_WARM_UP_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

// Qt's font database calls FcInit() itself when the first text is laid
// out; fontconfig loads its configuration once per process, so that call
// finds it loaded.
FontWarmUp::FontWarmUp() {
#ifdef YIRL_WARM_UP_FONTCONFIG
  thread_ = std::thread([] { FcInit(); });
#endif
}
