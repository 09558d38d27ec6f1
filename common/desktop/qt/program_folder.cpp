// The folders the program starts from, as Qt finds them on the desktop.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <cstdlib>

#include "desktop_side.h"
#include "encoding.h"

namespace common {
namespace {

std::string local(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

QString decoded(const std::string& folder) {
    return QFile::decodeName(QByteArray::fromStdString(folder));
}

}  // namespace

std::string running_program_folder() {
    std::string folder = from_qt(QCoreApplication::applicationDirPath());
    // Appends '/' only when it is missing, so "/opt/kez/bin" becomes "/opt/kez/bin/", and an empty
    // path becomes "/".
    if (folder.empty() || folder.back() != '/') folder.push_back('/');
    return folder;
}

// The same folder as running_program_folder, but in the file system's byte encoding and without an
// added separator.
std::string program_file_folder() {
    return local(QCoreApplication::applicationDirPath());
}

std::string user_data_folder() {
    return local(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
}

std::string office_folder_setting() {
    const char* value = std::getenv("KEZ_OFFICE_FOLDER");
    // An unset variable and an empty one both give "".
    return value != nullptr ? value : "";
}

bool make_current_folder(const std::string& folder) {
    // Decodes the file-system form that local() produced; false when Qt cannot change into it.
    return QDir::setCurrent(decoded(folder));
}

std::string folder_text(const std::string& folder) {
    return from_qt(decoded(folder));
}

char folder_separator() {
    // The same '/' that running_program_folder appends.
    return '/';
}

}  // namespace common
