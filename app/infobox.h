// The program-info box: title picture, version and an "OK" button on black.
#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QToolButton;

class TForm2 : public QDialog {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);

    QLabel* Image1;
    QLabel* Label1;
    QFrame* Panel1;
    QToolButton* SpeedButton1;

public slots:
    void SpeedButton1Click();

protected:
    // The box has no cancel button, so Escape must not close it.
    void keyPressEvent(QKeyEvent* event) override;
    // Centres the whole window, frame included, once the platform has told its size.
    void showEvent(QShowEvent* event) override;
};
