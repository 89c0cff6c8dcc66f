#pragma once
// The ring stiffness dialog: derives SN from the wall thickness or the SDR and hands it to the
// window that hosts it. Built hidden when the window first needs it, shown modally by
// CruraChange.

#include <QDialog>

class BevelPanel;
class EditField;
class QLabel;
class StiffnessHost;

class TForm2 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm2(StiffnessHost &host, QWidget *parent = nullptr);

    bool SdrMode = false; // true: derive from the SDR in Edit2; survives closing

    void ComputeStiffness(bool sdrMode);
    void ApplyDialogModulus();
    void FormActivate();
    void Panel1Click();
    void Panel2Click();

    QLabel *Label1, *L_mody, *Label4, *Label2, *Label3, *Label5;
    EditField *E_mody, *Edit1, *Edit2, *Edit3;
    BevelPanel *Panel2, *Panel1;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void reject() override;

private:
    void BuildLayout();
    void WireHandlers();
    void FormKeyDown(int key);
    void Edit1KeyDown(int key);
    void Edit2KeyDown(int key);
    void E_modyKeyDown(int key);
    void E_modyExit();
    void ShowModulusCorrection(const QString &message, int value);
    void Finish();

    StiffnessHost &m_host;
};
