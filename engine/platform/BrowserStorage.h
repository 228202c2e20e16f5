#pragma once
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

/// In the browser the save folder is memory that the page copies into IndexedDB; a save
/// is only as lasting as that copy. On the desktop a commit is already on disk.
class BrowserStorage {
public:
    /// After every committed write to the save folder, on the main thread. Asks the page to
    /// copy the folder now; copies asked for during one are merged into the next.
    static void Committed() {
#ifdef __EMSCRIPTEN__
        EM_ASM({ if (Module.hordehaulFlushSaves) Module.hordehaulFlushSaves(); });
#endif
    }
};

}  // namespace engine
