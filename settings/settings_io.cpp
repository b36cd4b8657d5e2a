#include "settings/settings_io.h"

namespace quib::settings_io {

int writeAll(const std::string& content, const WriteSome& writeSome) {
    std::size_t written = 0;
    while (written < content.size()) {
        const Written piece = writeSome(content.data() + written, content.size() - written);
        if (piece.error != 0) return piece.error;
        written += piece.count;
    }
    return 0;
}

}  // namespace quib::settings_io
