#include "settings/core/settings_io.h"

#include "common/errors.h"

namespace quib::settings_io {

int writeAll(const std::string& content, const WriteSome& writeSome) {
    std::size_t written = 0;
    while (written < content.size()) {
        const Written piece = writeSome(content.data() + written, content.size() - written);
        if (piece.error != 0) return piece.error;
        // Storing nothing is no progress: a full medium can answer so without an error.
        if (piece.count == 0) return io::DiskFull;
        written += piece.count;
    }
    return 0;
}

}  // namespace quib::settings_io
