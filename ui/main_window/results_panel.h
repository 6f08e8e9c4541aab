// The results overlay of the section view (rzpanel_SF) and the active thrust panel
// (rzpanel_AT): what the run of all analyses shows of its results.
//
// Both only show PanelResults (model/run_all.h), which the run writes and PanelResultsClear
// empties: a field the last run wrote shows its value with 2 decimals in grey, a field it did
// not write shows the cleared look (99.99 in a pale colour; the active thrust field empty).
// The fields keep their names so that the report and the serviceability window find them.
#pragma once

#include <QColor>
#include <QWidget>

#include <array>

#include "model/run_all.h"

class QLabel;
class QLineEdit;

namespace quarn {

/// The panels' colours (red, green, blue).
inline const QColor kWrittenFieldColour{93, 93, 93};     // a value of the last run
inline const QColor kClearedFieldColour{239, 224, 194};  // 99.99: no result
inline const QColor kVerdictFieldColour{201, 201, 201};  // the verdict fields' background
/// The "View Results" button once there are results to view.
inline const QColor kViewResultsColour{0, 85, 100};

inline constexpr char kVerdictClearedText[] = "Not Satisfied";

/// The text a panel field shows for a value: fixed with 2 decimals, halves away from zero.
QString PanelValueText(double value);

/// rzpanel_SF: the factors of safety of the last run.
class ResultsPanel : public QWidget {
    Q_OBJECT
public:
    /// Message numbers of the headings.
    static constexpr int kExternalStabilityTag = 800;
    static constexpr int kOverturningTag = 805;
    static constexpr int kSlidingTag = 810;
    static constexpr int kBaseStressLeftTag = 815;
    static constexpr int kBaseStressRightTag = 820;
    static constexpr int kInternalStabilityTag = 825;
    static constexpr int kOverallStabilityTag = 830;
    static constexpr int kInternalCheckTag = 835;
    static constexpr int kOverallCheckTag = 840;

    explicit ResultsPanel(QWidget* parent = nullptr);

    /// Shows the record: values, texts and colours of every field.
    void Show(const PanelResultsRecord& record);

    /// The numeric field of a factor (not ActiveForce: that one is on the thrust panel).
    QLineEdit* factorField(PanelField field) const;
    /// The verdict fields and the internal verdict (all hidden, read by the report).
    QLineEdit* ed_SFInternal() const { return ed_SFInternal_; }
    QLineEdit* ed_designInternal() const { return ed_designInternal_; }
    QLineEdit* verdictField(PanelField field) const;

private:
    std::array<QLineEdit*, PanelFieldCount> factors_{};
    std::array<QLineEdit*, PanelFieldCount> verdicts_{};
    QLineEdit* ed_SFInternal_ = nullptr;
    QLineEdit* ed_designInternal_ = nullptr;
};

/// rzpanel_AT: the active thrust force of the last run.
class ThrustPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLabelTag = 110700;

    explicit ThrustPanel(QWidget* parent = nullptr);

    void Show(const PanelResultsRecord& record);
    QLineEdit* ned_actforce() const { return ned_actforce_; }

private:
    QLineEdit* ned_actforce_ = nullptr;
};

}  // namespace quarn
