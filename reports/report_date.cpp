#include "reports/report_date.h"

#include <QDate>
#include <QLocale>
#include <QString>

#include "model/project.h"

namespace quarn {

namespace {

// The locale of the language in force, for its month names only: the program's default locale
// is the C one, kept for numbers.
QLocale LanguageLocale() {
    switch (LanguageCode) {
    case 1: return QLocale(QLocale::Italian);
    case 2: return QLocale(QLocale::Portuguese);
    case 3: return QLocale(QLocale::French);
    case 4: return QLocale(QLocale::Spanish);
    case 7: return QLocale(QLocale::Russian);
    case 10: return QLocale(QLocale::Chinese);
    case 11: return QLocale(QLocale::Turkish);
    default: return QLocale(QLocale::English);
    }
}

}  // namespace

// Day, month and year in that order in every language, the month in words: never ambiguous.
std::string ReportHeaderDate(int year, int month, int day) {
    return LanguageLocale().toString(QDate(year, month, day), QStringLiteral("d MMM yyyy")).toStdString();
}

std::string ReportTodayShortDate() {
    return LanguageLocale()
        .toString(QDate::currentDate(), QLocale::system().dateFormat(QLocale::ShortFormat))
        .toStdString();
}

std::string ReportTodayDate() {
    const QDate today = QDate::currentDate();
    return ReportHeaderDate(today.year(), today.month(), today.day());
}

}  // namespace quarn
