// The report layout as data: an XML file with one <item> element per item, read with
// QDomDocument. The layout the program ships is such a file compiled in as a resource; the file
// "qx25rb_ZMT_2018.rtm" in the program folder takes its place when present.
//
//   <report>
//     <item name="pp_title" kind="label" place="ppReg_ProjectInformation"
//           left="30" top="9" width="120" height="4" font="Tahoma" size="8" bold="1"
//           align="left|center|right" color="000000" background="FFE5CC" transparent="1"
//           pen="1" pencolor="000000" penwidth="0.75" visible="1" tag="701"
//           group="lineloads" heading="1">text</item>
//   </report>
//
// kind: label, memo, line, rectangle, picture, variable (text "date" or "page"), region,
// subreport, pagebreak. Positions and sizes in mm; colours as RRGGBB; every attribute but name
// and kind may be left out. group names the table an item belongs to and heading marks its
// heading (see ReportItem): paging keeps a table together or repeats its heading.
#pragma once

#include <QByteArray>
#include <QString>

#include "reports/report_layout.h"

namespace quarn {

inline constexpr char kReportTemplateFileName[] = "qx25rb_ZMT_2018.rtm";

/// Reads a layout; false with a message in `error` (line and column where known) when the
/// text is not such a file. `out` is left untouched on failure.
bool ReadReportTemplate(const QByteArray& xml, ReportLayout& out, QString& error);

/// The layout built into the program.
ReportLayout BuiltInReportLayout();

/// The layout to use: the template file of `programFolder` when present and readable, else the
/// built-in one. A file that cannot be read is reported through `report` (with the file's
/// path and what is wrong) and the built-in layout is used.
ReportLayout LoadReportLayout(const QString& programFolder,
                              const std::function<void(const QString&)>& report);

}  // namespace quarn
