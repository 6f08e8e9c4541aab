// The parts of the serviceability wall view shared by its two source files: small widget
// helpers, the outline and dimension-line widgets and the table of the options. Internal to
// products/serviceability_wall_view*.cpp.
#pragma once

#include <QLabel>
#include <QString>
#include <QWidget>

#include <string>

namespace quarn::wall_view {

inline constexpr int kOptionWidth = 130;
inline constexpr int kOptionHeight = 30;
inline constexpr int kOptionLeft = 20;
/// The strong-face and diaphragm marks.
inline constexpr int kDarkMark = 0x202020;

inline QString Q(const std::string& s) { return QString::fromStdString(s); }
inline void SetName(QObject* o, const QString& name) { o->setObjectName(name); }
/// "gab_" and 7 give "gab_07".
QString TwoDigits(const char* stem, int k);
void PaintPanel(QWidget* w, int windowsColour);
void SetFontColour(QWidget* w, int windowsColour);
QLabel* Label(QWidget* parent, const QString& name, const QString& text, int tag = 0);
QWidget* Block(QWidget* parent, const QString& name, int windowsColour);
void Bold(QWidget* w, int pixelSize = 0);

/// A width dimension: a line with end ticks and its caption.
class DimensionLine : public QWidget {
public:
    using QWidget::QWidget;
    void setCaption(const QString& caption);
    const QString& caption() const { return caption_; }
    /// Where the caption stands: centred above the line, at its right end (beside a row number
    /// that leaves no room above the line), or nowhere (no room at all: it is the tooltip).
    enum class CaptionPlace { Centred, RightEnd, None };
    void setCaptionPlace(CaptionPlace place);
    CaptionPlace captionPlace() const { return place_; }
    /// The caption's width in its face.
    int captionWidth() const;
    /// Where the caption is painted, in the line's own coordinates (empty when it is not).
    QRect captionRect() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString caption_;
    CaptionPlace place_ = CaptionPlace::Centred;
};

/// The options: panel, caption (message), overrides, and whether a strong-face product is lent
/// for the time of the layout.
struct OptionRow {
    const char* name;
    const char* caption;
    int tag;
    bool strongFace;
    bool diaphragm;
    bool temporaryProduct;
};
inline constexpr OptionRow kOptions[4] = {
    {"RzPanel7", "User Defined", 201600, false, false, false},
    {"RzPanel8", "StrongFace", 201800, true, false, true},
    {"RzPanel9", "Horizontal Diaphragm", 0, false, true, false},
    {"RzPanel10", "StrongFace + Diaphragm", 0, true, true, true},
};

}  // namespace quarn::wall_view
