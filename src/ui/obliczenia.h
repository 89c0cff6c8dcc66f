#pragma once
// The main window. One class, its methods split by concern:
//   obliczenia.cpp          start-up, keyboard, ending
//   obliczenia_layout.cpp   building every control at its place
//   obliczenia_profile.cpp  the soil profile picture, its shapes and the track bar bands
//   obliczenia_recalc.cpp   Recalculate, ShowResults and the picker handlers
//   obliczenia_depths.cpp   track bars, depth fields, layer count, the diameter follow-up
//   obliczenia_checks.cpp   the checks of the typed pipe and soil values
//   obliczenia_report.cpp   the printed report
//   obliczenia_access.cpp   names and descriptions for assistive tools
// Controls, handlers and shared design values keep their fixed names; other members take m_.

#include "engine/tables.h"
#include "ui/look.h"
#include "ui/stiffnesshost.h"

#include <QRect>
#include <QStringList>
#include <QWidget>

class BevelPanel;
class EditField;
class ImageView;
class QComboBox;
class QKeyEvent;
class QLabel;
class QPushButton;
class QTextEdit;
class Shape;
class TForm2;
class TrackBar;
struct DesignResult;

// What start-up takes from the system; tests set it.
struct StartupEnvironment {
    int ScreenWidth = 1024;          // pixels
    QRect WorkArea{0, 0, 1024, 768}; // desktop without the task bar
    QStringList Arguments;           // argument 0 is the program path

    static StartupEnvironment FromSystem();
};

class TForm1 : public QWidget, public StiffnessHost
{
    Q_OBJECT
public:
    explicit TForm1(const StartupEnvironment &env = StartupEnvironment::FromSystem(),
                    QWidget *parent = nullptr);
    ~TForm1() override;

    // The application was told to end (screen check, Koniec, Esc, closing the window).
    bool EndRequested() const { return m_endRequested; }
    // The ring stiffness dialog, owned by the window; built hidden when first needed, so that
    // start-up does not build a window it may never show.
    TForm2 *Dialog();

    // --- What the ring stiffness dialog reads and writes ---
    QString DiameterText() const override;
    float Diameter() const override { return PipeDiameter; }
    QString ModulusText() const override;
    float Modulus() const override { return YoungModulus; }
    void WriteModulus(const QString &text) override;
    void AcceptStiffness(float ringStiffness) override;

    // --- Shared design values (module-level in the design) ---
    int LayerCount = 3;
    float PipeDiameter = 0;                                   // mm
    float RingStiffness = InitialDesignValues::RingStiffness; // kPa
    float ShortTermLimit = 0;                                 // %
    float LongTermLimit = InitialDesignValues::LongTermLimit; // %
    float YoungModulus = InitialDesignValues::YoungModulus;   // MPa
    float SoilModulus = 0;                                    // kPa
    float TrafficLoad = 0;                                    // kPa
    float ScaleStep = 0;                                      // pixels per metre
    float PixelsPerMm = 0;                                    // pixels per mm of diameter
    int PipeSizePx = 0;                                       // pixels

    // --- Routines ---
    void Recalculate();
    void ShowResults(const DesignResult &result);
    void ApplyDiameter();
    void ApplyStiffness();
    void ApplyLimit(EditField *field);
    void ApplyUnitWeight(EditField *field);
    void ApplyModulus();
    void ApplyDepthEdit(EditField *field, TrackBar *trackBar);
    int BoundaryTop(int position) const;
    void UpdateLayerSelection();

    // --- Handlers ---
    void FormCreate();
    void FormActivate();
    void FormPaint();
    void FormKeyPress(QKeyEvent *event);
    void KoniecClick();
    void DrukujClick();
    void TB1Change();
    void TB2Change();
    void TB3Change();
    void TBWodaChange();
    void ES1Exit();
    void ES2Exit();
    void ES3Exit();
    void ESWodaExit();
    void ES1KeyDown(int key);
    void ES2KeyDown(int key);
    void ES3KeyDown(int key);
    void ESWodaKeyDown(int key);
    void CB1Change();
    void CW_Change(QComboBox *sender);
    void CinstChange();
    void CpodlChange();
    void CruraChange();
    void CzmpChange();
    void CruchChange();
    void Ecw_Exit(EditField *sender);
    void Ecw_Return(EditField *sender, int key);
    void EsredExit();
    void EsredKeyDown(int key);
    void EmodExit();
    void EmodKeyDown(int key);
    void EsnExit();
    void EsnKeyDown(int key);
    void ELimitExit(EditField *sender);
    void ELimitKeyDown(EditField *sender, int key);

    // --- Controls (objectName = member name) ---
    BevelPanel *PS1, *PS2, *PS3, *PSWoda;
    BevelPanel *Pps1, *Pps2, *Pps3, *Panel4;
    TrackBar *TB1, *TB2, *TB3, *TBWoda;
    EditField *ES1, *ES2, *ES3, *ESWoda;
    QLabel *L_minw1, *Label1, *Label2, *Label3, *Label4, *L_maxw1;
    QLabel *L_maxw2, *Label11, *Label12, *Label13, *Label14, *L_minw2;
    QLabel *L_maxw3, *Label15, *Label16, *Label17, *Label18, *L_minw3;
    QLabel *Label7, *Label5, *Label6, *Label9, *Label10, *Label8;
    QPushButton *Koniec, *Drukuj;
    QTextEdit *Re;

    BevelPanel *Panel5, *Panel6;
    ImageView *Image2, *Image1;
    Shape *Sh_rura, *Shape1, *Sh_w1, *Sh_w2, *Sh_w3, *Sh_woda;
    QLabel *Grunt_label, *L_w1, *L_w2, *L_w3, *L_woda, *L_podl;

    BevelPanel *Panel11, *Panel1;
    QLabel *Label19, *L_cw1, *L_ecw1, *L_cw2, *L_ecw2, *L_cw3, *L_ecw3;
    QLabel *Label26, *Label29, *Label27, *Label30, *Label28;
    QComboBox *CB1, *CW1, *CW2, *CW3, *Cinst, *Cpodl, *Czmp;
    EditField *Ecw1, *Ecw2, *Ecw3, *Einst, *Epodl;

    BevelPanel *Panel12, *Panel2;
    QLabel *Label38, *Label39, *Label40;
    EditField *EWyn_Gsum, *EWyn_E1, *EWyn_E2;

    BevelPanel *Panel13, *Panel7;
    QLabel *Label41, *Label42, *Label43;
    EditField *EWyn_F1, *EWyn_P1, *EWyn_P2;

    BevelPanel *Panel14, *Panel9;
    QLabel *Label31, *Label32, *Label33, *Label34, *Label35, *Label36, *Label37;
    EditField *Esred, *Emod, *Esn, *Eshort, *Elong;
    QComboBox *Crura, *Cruch;

    BevelPanel *Panel15;
    ImageView *Logo;

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // obliczenia_layout.cpp
    void BuildLayout();
    void BuildDepthPanels();
    void BuildProfile();
    void BuildSoilPanel();
    void BuildResultPanels();
    void BuildPipePanel();
    void BuildLogo();
    void SetTabOrder();
    void WireHandlers();
    void WireDepthHandlers();
    void WireCheckHandlers();

    // obliczenia_profile.cpp
    void DrawProfile(); // creation: scale values, grid, scale, restacking, pipe, ground
    void DrawGrid();
    void DrawScale();
    void SizePipe(float diameterMm);
    void PlaceInitialProfile(); // activation: lines at 2, 4, 6, 8 m, circle, labels
    void RestPipeOn(const Shape *line);
    void PlaceLayerLabel(QLabel *label, const QWidget *upper, const QWidget *lower);
    void SetTicks();

    // obliczenia_depths.cpp
    void ApplyDiameterFollowUp();
    QString DepthText(int position) const;
    // The boundary rules in their order; allowance = D × 0.1 in cm.
    int ClampTB1(int position, float allowance) const;
    int ClampTB2(int position, float allowance) const;
    int ClampTB3(int position, float allowance) const;
    void FinishBoundaryChange();
    Shape *LowestLine() const;
    void RaiseLowest(Shape *line); // the lowest line, then the circle and the trench label
    void ShowLayerControls(int count);
    void WriteDefaultDepthTexts(int count);
    void SetDefaultPositions(int count);
    void PlaceDefaultLines(int count);

    // obliczenia_access.cpp
    void NameControls();
    void NameDepthControls();
    void DescribeProfile();

    // obliczenia.cpp
    void ApplyWindowButtons();
    void CheckScreen();
    void ApplyColors();
    void Centre();
    void FillPickers();
    void WriteDefaults();

    // obliczenia_recalc.cpp
    void MarkResult(bool exceeded, EditField *field, QLabel *label, QLabel *limitLabel,
                    EditField *limitField);

    StartupEnvironment m_env;
    TForm2 *m_form2 = nullptr;
    bool m_built = false; // the constructor is done: the dialog may be shown
    bool m_activated = false;
    bool m_shown = false;
    bool m_endRequested = false;
    // CB1Change sets its defaults: no clamps, no recalculation until its own at the end.
    bool m_settingLayerDefaults = false;
};
