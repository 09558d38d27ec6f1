// "todo.ini" as lines: the eleven settings out and back in, line 6's numbers and prefix, short
// and odd files.
#include "settings_file.h"

#include <gtest/gtest.h>

namespace todo {
namespace {

// Every field differs from its default and run_program differs from play_sound, so a round trip
// cannot pass on defaults or on two swapped fields.
Settings office_settings() {
    Settings s;
    s.program_path = "C:\\Windows\\system32\\ssmyst.scr";
    s.sound_path = "C:\\My Music\\bell.wav";
    s.run_program = 1;
    s.play_sound = 0;
    s.database_path = "C:\\ZaZu\\todo.dat";
    s.x = 120;
    s.y = 45;
    s.message_prefix = "ToDo: ";
    s.message_file_flag = "no";
    s.show_output_flag = "yes";
    s.message_file_path = "C:\\ZaZu\\ToDoMessage.txt";
    s.fine_tune_flag = "yes";
    s.message_input_path = "C:\\Kez\\question.txt";
    return s;
}

// Every field is compared, so a setting read from the wrong line fails here.
void expect_same(const Settings& a, const Settings& b) {
    EXPECT_EQ(a.program_path, b.program_path);
    EXPECT_EQ(a.sound_path, b.sound_path);
    EXPECT_EQ(a.run_program, b.run_program);
    EXPECT_EQ(a.play_sound, b.play_sound);
    EXPECT_EQ(a.database_path, b.database_path);
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(a.message_prefix, b.message_prefix);
    EXPECT_EQ(a.message_file_flag, b.message_file_flag);
    EXPECT_EQ(a.show_output_flag, b.show_output_flag);
    EXPECT_EQ(a.message_file_path, b.message_file_path);
    EXPECT_EQ(a.fine_tune_flag, b.fine_tune_flag);
    EXPECT_EQ(a.message_input_path, b.message_input_path);
}

TEST(SettingsFile, ElevenLinesInTheirOrderAndBack) {
    const std::vector<std::string> lines = settings_lines(office_settings());
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[0], "C:\\Windows\\system32\\ssmyst.scr");
    EXPECT_EQ(lines[2], " 1");
    EXPECT_EQ(lines[3], " 0");
    EXPECT_EQ(lines[4], "C:\\ZaZu\\todo.dat");
    EXPECT_EQ(lines[5], " 120  45 ToDo: ");
    EXPECT_EQ(lines[6], "no");
    EXPECT_EQ(lines[9], "yes");
    EXPECT_EQ(lines[10], "C:\\Kez\\question.txt");

    Settings back;
    // Reading starts from a default Settings, so every field must come from the lines.
    read_settings_lines(lines, back);
    expect_same(back, office_settings());
}

TEST(SettingsFile, PositionLineKeepsAPrefixThatLooksLikeANumber) {
    int x = 1, y = 1;
    std::string prefix;
    // Prefixes that start with a digit, a minus sign or a space, or that are empty, come back
    // unchanged because the reader takes exactly two numbers before the prefix.
    for (const char* written : {"7 up: ", "-5 ", "", " 12 ", "."}) {
        read_position_line(position_line(-30, 0, written), x, y, prefix);
        EXPECT_EQ(x, -30);
        EXPECT_EQ(y, 0);
        EXPECT_EQ(prefix, written);
    }
    read_position_line("ToDo: ", x, y, prefix);
    EXPECT_EQ(x, 0) << "a line without numbers reads as 0, 0";
    EXPECT_EQ(y, 0);
    // The overflowing x clamps to INT32_MAX, 2.6 rounds to 3, and the prefix is what follows the
    // separating space.
    read_position_line(" 99999999999  2.6 P", x, y, prefix);
    EXPECT_EQ(x, INT32_MAX);
    EXPECT_EQ(y, 3);
    EXPECT_EQ(prefix, "P");
}

TEST(SettingsFile, ShortEmptyAndLongFiles) {
    Settings s = office_settings();
    // Settings past the third line are reset to empty or zero rather than kept from before: the
    // database path and prefix come back empty. The two flags fall back to yes and no, as the
    // messages say.
    read_settings_lines({"prog.exe", "bell.wav", " 1"}, s);
    EXPECT_EQ(s.program_path, "prog.exe");
    EXPECT_EQ(s.run_program, 1);
    EXPECT_EQ(s.play_sound, 0);
    EXPECT_EQ(s.database_path, "");
    EXPECT_EQ(s.x, 0);
    EXPECT_EQ(s.message_prefix, "");
    EXPECT_EQ(s.message_file_flag, "yes") << "an empty message-file flag means yes";
    EXPECT_EQ(s.show_output_flag, "no") << "an empty show-output flag means no";
    EXPECT_EQ(s.fine_tune_flag, "");
    EXPECT_EQ(s.message_input_path, "");

    // The 600-digit sixth line clamps x to INT32_MAX, the text "zz" reads as run_program 0, and
    // the prefix is still cut to a field.
    std::vector<std::string> many(30, "zz");
    many[5] = std::string(600, '5');
    read_settings_lines(many, s);
    EXPECT_EQ(s.message_input_path, "zz") << "lines after the eleventh are ignored";
    EXPECT_EQ(s.x, INT32_MAX);
    EXPECT_EQ(s.run_program, 0);
    EXPECT_LE(s.message_prefix.size(), 254u);
    // A one-line file still has its program path cut to 254 characters.
    read_settings_lines({std::string(500, 'p')}, s);
    EXPECT_EQ(s.program_path.size(), 254u);
}

// What a damaged file looks like: bytes that are not text anywhere, or a path the program would
// make a file of that no desktop could name. Sound files of every kind pass.
TEST(SettingsFile, DamageIsNamedByItsLine) {
    // The lines of a sound file: a program ending in .exe, a POSIX sound path and a network path
    // for the message file all count as no damage.
    const std::vector<std::string> sound = {"C:\\Program Files\\alarm.exe",
                                            "/home/bea/bell.wav",
                                            " 1",
                                            " 0",
                                            "C:\\Kez\\todo.dat",
                                            " 120  45 ToDo: ",
                                            "yes",
                                            "no",
                                            "\\\\server\\office\\ToDoMessage.txt",
                                            "no",
                                            ""};
    EXPECT_EQ(settings_damage(sound), "");
    EXPECT_EQ(settings_damage({}), "") << "an empty file is a short one, not a damaged one";
    std::vector<std::string> lines = sound;
    lines[1] = "bell\x01.wav";
    EXPECT_EQ(settings_damage(lines), "line 2 holds bytes that are not text");
    lines = sound;
    lines[6] = "y\x81s";  // a byte Windows-1252 leaves undefined
    EXPECT_EQ(settings_damage(lines), "line 7 holds bytes that are not text");
    lines = sound;
    // A '?' in a name, or a ':' anywhere but after a drive letter, makes the line no file name.
    lines[4] = "C:\\Kez\\to?do.dat";
    EXPECT_EQ(settings_damage(lines), "line 5 is no file name: C:\\Kez\\to?do.dat");
    lines = sound;
    lines[10] = "D:\\in:box.txt";
    EXPECT_EQ(settings_damage(lines), "line 11 is no file name: D:\\in:box.txt");
    lines = sound;
    lines[0] = "what?";  // a program line is only ever started, never made
    EXPECT_EQ(settings_damage(lines), "");

    // Relative, POSIX, drive and non-ASCII names pass; empty or blank names, names ending in a
    // separator, and names with reserved characters or a tab fail.
    for (const char* name :
         {"todo.dat", "/srv/kez/todo.dat", "C:\\a\\b.dat", "Café €.dat", "data\\todo.dat"})
        EXPECT_TRUE(can_be_file_name(name)) << name;
    for (const char* name : {"", "   ", "C:\\Kez\\", "/srv/", "a|b", "a\"b", "a<b", "ab:c", "a\tb"})
        EXPECT_FALSE(can_be_file_name(name)) << name;
}

}  // namespace
}  // namespace todo
