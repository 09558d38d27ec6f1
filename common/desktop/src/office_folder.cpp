// The program folder: the folder of the running program, or the office folder an installed copy
// works in, chosen (common/files/office_folder_choice.h) and made ready at start-up.
#include "common/desktop/office_folder.h"

#include "common/desktop/services.h"
#include "common/files/office_folder_choice.h"
#include "common/window/dialogs.h"
#include "common/window/hooks.h"
#include "desktop_side.h"
#include "layer.h"

namespace common {
namespace {

// The office folder settled at start-up, in the programs' own text; empty: the program's folder.
std::string& office_folder() {
    static std::string folder;
    return folder;
}

// The office this user worked in is missing or empty: a share not mounted, a server not
// reachable. Starting a new office there would hide the real one once it is back.
bool new_office_wanted(const std::string& folder) {
    return message_box(nullptr,
                       "The office folder\r\n" + folder +
                           "\r\nis missing or empty, although you have worked in it before: the "
                           "office server may not be reachable.\r\n\r\nStart a new, empty office "
                           "there?",
                       "Error...start...", MB_YESNO | MB_ICONQUESTION) == IDYES;
}

}  // namespace

std::string program_folder() {
    if (!layer_hooks().program_folder.empty()) return layer_hooks().program_folder;
    if (!office_folder().empty()) return office_folder();
    ensure_layer();
    return running_program_folder();
}

bool open_office_folder(int argc, char** argv) {
    ensure_layer();
    const office::OfficeFolderChoice choice =
        office::choose_office_folder(office::folder_option(argc, argv), office_folder_setting(),
                                     program_file_folder(), user_data_folder());
    if (choice.folder.empty()) return true;  // a build tree or a portable folder, as ever
    const std::string folder = folder_text(choice.folder);
    if (office::looks_like_missing_share(choice.folder) && !new_office_wanted(folder)) return false;
    const std::string problem =
        office::prepare_office_folder(choice.folder, choice.template_folder);
    if (!problem.empty() || !make_current_folder(choice.folder)) {
        message_box(nullptr,
                    "Unable to open the office folder\r\n" + folder + "\r\n" + folder_text(problem),
                    "Error...start...", MB_OK | MB_ICONSTOP);
        return false;
    }
    office_folder() = folder + folder_separator();
    office::remember_worked_in(choice.folder);
    return true;
}

bool working_in_office_folder() {
    return layer_hooks().office_folder || !office_folder().empty();
}

}  // namespace common
