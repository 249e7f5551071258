#pragma once
// An indeterminate progress wheel: a small ring of spokes that turns while it is visible.

#include <QTimer>
#include <QWidget>

namespace pindlo {

class cProgressWheel : public QWidget {
    Q_OBJECT
public:
    explicit cProgressWheel(QWidget* parent = nullptr);

    QSize sizeHint() const override { return {16, 16}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    static constexpr int kSpokes = 12;
    QTimer pTurnTimer;
    int pStep = 0;
};

} // namespace pindlo
