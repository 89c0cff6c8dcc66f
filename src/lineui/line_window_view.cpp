// The line window's view: the view menu, and the window's size and its splitters as the user
// left them, kept within the screen the window opens on.
#include "lineui/line_window.h"
#include "lineui/profile_widget.h"

#include <QMenuBar>
#include <QScreen>
#include <QSplitter>

namespace
{

const QString kSizeKey = QStringLiteral(u"lineWindow/size");
const QString kMainSplitterKey = QStringLiteral(u"lineWindow/mainSplitter");
const QString kRightSplitterKey = QStringLiteral(u"lineWindow/rightSplitter");
const QString kDataBandKey = QStringLiteral(u"lineWindow/dataBand");
constexpr QSize kFirstSize(1200, 800);
// The window manager's frame and title bar, unknown until the window is shown.
constexpr QSize kFrameAllowance(16, 40);

} // namespace

// Shrinks the wanted size to the screen's free area less the frame allowance, and never enlarges
// it. On a free area of 1024 by 768 the limit is 1008 by 728, so 1200 by 800 becomes 1008 by 728.
QRect FitWindow(const QSize &wanted, const QRect &available)
{
    const QSize size = wanted.boundedTo(available.size() - kFrameAllowance);
    QRect rect(QPoint(), size);
    // The centre carries the area's own offset, so the window lands on the right screen even when
    // that area does not start at 0, 0.
    rect.moveCenter(available.center());
    return rect;
}

void LineWindow::BuildViewMenu()
{
    QMenu *menu = menuBar()->addMenu(QStringLiteral(u"&Widok"));
    QAction *whole = menu->addAction(QStringLiteral(u"Pokaż &całą linię"), m_profile,
                                     &ProfileWidget::ShowWholeLine);
    whole->setObjectName(QStringLiteral(u"wholeLineAction"));
    whole->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    QAction *band = menu->addAction(QStringLiteral(u"Pasek &danych pod profilem"));
    band->setObjectName(QStringLiteral(u"dataBandAction"));
    band->setToolTip(QStringLiteral(
        u"Nazwy, pikietaże, rzędne i zagłębienia studni oraz dane odcinków pod profilem"));
    band->setCheckable(true);
    // The stored choice is set before toggled is connected, so restoring it does not write the
    // settings again. The profile therefore has to be told directly on the next line.
    band->setChecked(m_settings->value(kDataBandKey, true).toBool());
    m_profile->SetDataBandShown(band->isChecked());
    connect(band, &QAction::toggled, this, [this](bool shown) {
        m_profile->SetDataBandShown(shown);
        m_settings->setValue(kDataBandKey, shown);
    });
}

void LineWindow::RestoreLayout()
{
    // Handle 1 lies between a splitter's first two widgets, so both splitters must be filled
    // before this runs.
    m_mainSplitter->handle(1)->setAccessibleName(QStringLiteral(u"Podział: dane linii i profil"));
    m_rightSplitter->handle(1)->setAccessibleName(QStringLiteral(u"Podział: profil i tabele"));
    // On a first start the stored state is an empty array, which restoreState rejects, leaving the
    // splitter as it was built.
    m_mainSplitter->restoreState(m_settings->value(kMainSplitterKey).toByteArray());
    m_rightSplitter->restoreState(m_settings->value(kRightSplitterKey).toByteArray());
    QSize wanted = m_settings->value(kSizeKey, kFirstSize).toSize();
    // The default given to value() covers only a missing key; a stored value that is not a size
    // converts to an invalid QSize and is caught here.
    if (!wanted.isValid())
        wanted = kFirstSize;
    const QRect fitted = FitWindow(wanted, screen()->availableGeometry());
    resize(fitted.size());
    move(fitted.topLeft());
}

// closeEvent calls this only after KeepUnsaved agrees, so a cancelled close stores nothing. The
// position is not stored: RestoreLayout centres the window.
void LineWindow::SaveLayout()
{
    m_settings->setValue(kSizeKey, size());
    m_settings->setValue(kMainSplitterKey, m_mainSplitter->saveState());
    m_settings->setValue(kRightSplitterKey, m_rightSplitter->saveState());
}
