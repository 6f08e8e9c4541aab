// quarn-admin-password: provisions the administrator password that unlocks the partial
// factors. Asks for the password twice (without echo on a terminal; from standard input when
// that is not a terminal) and writes its salted digest to QUARNDEX_ADMIN.ini beside the
// program (QUARN_PROGRAM_DIR when set). The password itself is never written or printed.
#include <QCoreApplication>
#include <QString>

#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>

#include "ui/dialogs/admin_password.h"

namespace {

// One line of standard input without its line end; false at the end of input.
bool ReadLine(const char* prompt, bool terminal, std::string& line) {
    termios saved{};
    if (terminal) {
        std::fputs(prompt, stderr);
        std::fflush(stderr);
        tcgetattr(STDIN_FILENO, &saved);
        termios quiet = saved;
        quiet.c_lflag &= static_cast<tcflag_t>(~ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    const bool read = static_cast<bool>(std::getline(std::cin, line));
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
        std::fputs("\n", stderr);
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return read;
}

void Wipe(std::string& text) {
    for (char& c : text) c = '\0';
    text.clear();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const bool terminal = isatty(STDIN_FILENO) != 0;
    std::string first, second;
    if (!ReadLine("New administrator password: ", terminal, first) ||
        !ReadLine("Type it again: ", terminal, second)) {
        std::cerr << "quarn-admin-password: two lines expected, the password and its repetition\n";
        return 2;
    }
    const bool same = first == second;
    QByteArray password = QByteArray::fromStdString(first);
    Wipe(first);
    Wipe(second);
    if (!same) {
        password.fill('\0');
        std::cerr << "quarn-admin-password: the two entries differ; nothing was written\n";
        return 1;
    }
    const QString file = quarn::AdminPasswordFile();
    QString error;
    const bool written = quarn::WriteAdminPassword(file, password, quarn::kAdminPasswordIterations, &error);
    password.fill('\0');
    if (!written) {
        std::cerr << "quarn-admin-password: " << error.toStdString() << " (" << file.toStdString()
                  << "); nothing was written\n";
        return 1;
    }
    std::cerr << "quarn-admin-password: written to " << file.toStdString() << "\n";
    return 0;
}
