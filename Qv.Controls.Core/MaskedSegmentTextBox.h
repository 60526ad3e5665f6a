#pragma once

#include "Internal/SegmentEditEngine.h"

#include <QColor>
#include <QLineEdit>

#include <functional>

#include <optional>
#include <vector>

namespace Qv::Controls::Core {

// A text box that edits a fixed template of digit positions and separators in place (a date
// such as 2024/05/17, a time such as 13:07:00). A typed digit overwrites the next digit position
// and flows over separators; Back and Delete blank positions; a selection of exactly one
// segment is refilled from its start; a paste keeps only the clipboard's digits. Every way text
// can arrive (keys, input methods, paste by key, menu or middle click, cut) goes through these
// rules, drops are refused, and every other printable key is swallowed, so the template never
// changes its length or separators. The box does not validate: its host parses the text.
class MaskedSegmentTextBox : public QLineEdit
{
    Q_OBJECT

public:
    using Segment = Internal::Segment;

    const Internal::SegmentEditEngine &Engine() const { return m_Engine; }
    // The template without digits, shown while the box holds no value.
    QString EmptyText() const { return m_Engine.DisplayText(); }
    // The text and the selection the rules work on.
    Internal::SegmentEditState CurrentEditState() const;

    // The key's digit for the digit keys of the main row and the numeric pad.
    static std::optional<int> KeyToDigit(int key);

    // The colour of the ground the box stands on. Once known, a pixel of it is kept between the
    // prompt characters of neighbouring empty positions, which would otherwise run into one
    // line, so that every digit's slot shows.
    void SetGroundColor(std::function<QColor()> ground) { m_Ground = std::move(ground); }

protected:
    MaskedSegmentTextBox(const QString &mask, std::vector<Segment> segments,
                         QWidget *parent = nullptr);

    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // Keys Qt's line edit may handle without changing the text: moving, selecting, copying,
    // and the keys its host listens for.
    static bool IsPassThroughKey(const QKeyEvent *event);

    void ApplyEdit(const std::optional<Internal::SegmentEdit> &edit);
    void PasteText(const QString &clipboardText);
    void PasteFromClipboard();
    void CutSelection();
    void ShowEmptyTemplateWhenCleared();

    Internal::SegmentEditEngine m_Engine;
    std::function<QColor()> m_Ground;
    bool m_Normalizing = false;
};

} // namespace Qv::Controls::Core
