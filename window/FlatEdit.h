// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A flat single-line edit box, as on the main window: a plain fill in its
// colour inside a one-pixel black border, the text black. Drawn by the box
// itself rather than through a style sheet, which would give each box a
// style-sheet style and parse its rules when the window is built.
#pragma once

#include <QColor>
#include <QLineEdit>

class FlatEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor)

public:
    explicit FlatEdit(QWidget* parent = nullptr);

    // The colour of the fill (the palette's Base role; the text is black).
    QColor color() const;
    void setColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;
};
