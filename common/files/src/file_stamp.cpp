// File stamps from the platform's status of a file.
#include "common/files/file_stamp.h"

#include "common/files/file_names.h"
#include "open_file.h"

namespace common {

bool stamp_in_whole_seconds(const FileStamp& stamp) {
    return stamp.exists && stamp.modified_ns % 1000000000 == 0;
}

}  // namespace common
