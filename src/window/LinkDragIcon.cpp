#include "LinkDragIcon.h"

#include "FileErrorMessage.h"
#include "NewFile.h"
#include "Tekster.h"
#include "X11DirectSave.h"

#include <QApplication>
#include <QDir>
#include <QDrag>
#include <QEvent>
#include <QIcon>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>

namespace pindlo {

namespace {

constexpr int kIconSize = 16;
constexpr int kGap = 2; // between the icon and the field's text

// The private folder of the copies handed to targets that copy files: made at the first drag
// (0700, as QTemporaryDir makes it) and removed with the application when Pindlo ends.
class DragFolder : public QObject {
public:
    static DragFolder* OfApplication() {
        QCoreApplication* application = QCoreApplication::instance();
        if (application == nullptr)
            return nullptr;
        const QString name = QStringLiteral("pindlo-drag-folder");
        for (QObject* child : application->children()) {
            if (auto* folder = dynamic_cast<DragFolder*>(child);
                folder != nullptr && child->objectName() == name)
                return folder;
        }
        auto* folder = new DragFolder(application);
        folder->setObjectName(name);
        return folder;
    }

    // A new, empty subfolder; "" when none can be made.
    QString NewSubfolder() {
        if (!pFolder.isValid())
            return {};
        const QString name = QString::number(++pSubfolders);
        return QDir(pFolder.path()).mkdir(name) ? QDir(pFolder.path()).filePath(name) : QString();
    }

private:
    explicit DragFolder(QObject* parent)
        : QObject(parent), pFolder(QDir(QDir::tempPath()).filePath(QStringLiteral("pindlo-drag-XXXXXX"))) {}

    QTemporaryDir pFolder;
    int pSubfolders = 0;
};

QIcon LinkIcon(const QWidget& widget) {
    return widget.style()->standardIcon(QStyle::SP_FileLinkIcon, nullptr, &widget);
}

} // namespace

LinkDragIcon::LinkDragIcon(QLineEdit* field) : QWidget(field), pField(field) {
    setObjectName(QStringLiteral("LinkDragIcon"));
    setCursor(Qt::OpenHandCursor);
    // Named for assistive tools; no tooltip, as no control of the window has one.
    setAccessibleName(Tekster::kWindowDragIconName());
    setAccessibleDescription(Tekster::kWindowDragIconDescription());
    setEnabled(false);
    field->installEventFilter(this);
    PlaceInField();
}

QSize LinkDragIcon::sizeHint() const {
    return {kIconSize, kIconSize};
}

void LinkDragIcon::PlaceInField() {
    const int frame = pField->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, pField);
    const int side = std::max(1, std::min(kIconSize, pField->height() - 2 * frame));
    setGeometry(frame + kGap, (pField->height() - side) / 2, side, side);
    QMargins margins = pField->textMargins();
    margins.setLeft(side + kGap);
    pField->setTextMargins(margins);
}

bool LinkDragIcon::eventFilter(QObject* watched, QEvent* event) {
    if (watched == pField && (event->type() == QEvent::Resize || event->type() == QEvent::StyleChange))
        PlaceInField();
    return QWidget::eventFilter(watched, event);
}

void LinkDragIcon::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    LinkIcon(*this).paint(&painter, rect(), Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
}

void LinkDragIcon::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        pPressedAt = event->position().toPoint();
}

void LinkDragIcon::mouseMoveEvent(QMouseEvent* event) {
    if (!pPressedAt || !(event->buttons() & Qt::LeftButton) ||
        (event->position().toPoint() - *pPressedAt).manhattanLength() < QApplication::startDragDistance())
        return;
    pPressedAt.reset();
    if (pPull)
        pPull();
}

QString LinkDragIcon::CopyForDrag(const DraggedFile& file) {
    DragFolder* folder = DragFolder::OfApplication();
    const QString subfolder = folder != nullptr ? folder->NewSubfolder() : QString();
    if (subfolder.isEmpty())
        return {};
    const QString path = QDir(subfolder).filePath(file.name);
    return WriteNewFile(path, file.bytes) ? QString() : path;
}

void LinkDragIcon::DragsOutOf(WindowState& state, std::function<std::optional<DraggedLink>()> linkToDrag) {
    pPull = [this, &state, linkToDrag = std::move(linkToDrag)] {
        const std::optional<DraggedLink> link = linkToDrag();
        if (!link)
            return;
        const auto waiting = state.WaitingForAnswer();
        Drag(*link, [&state](const FileError& error) {
            const auto telling = state.WaitingForAnswer();
            TellSaveFailure(error);
        });
    };
}

void LinkDragIcon::Drag(const DraggedLink& link, std::function<void(const FileError&)> tellFailure) {
    const std::shared_ptr<DirectSaveChannel> directSave = X11DirectSaveChannel(MozUrlBytes(link));
    auto* data = new LinkMimeData(link, CopyForDrag(link.file), directSave);
    data->OnSaveFailure([icon = QPointer<LinkDragIcon>(this), tellFailure](const FileError& error) {
        if (icon)
            QTimer::singleShot(0, icon.data(), [tellFailure, error] { tellFailure(error); });
    });
    // Qt deletes the drag and its data when it is done with them: on X11 only once the target
    // has finished with the drop, which may be after exec() has returned.
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    drag->setPixmap(LinkIcon(*this).pixmap(QSize(kIconSize, kIconSize) * 2, devicePixelRatioF()));
    if (directSave) {
        // The drag's selection gets its owner as the drag starts, inside exec().
        QTimer::singleShot(0, drag, [directSave, name = link.file.name] { directSave->Propose(name); });
    }
    drag->exec(Qt::CopyAction, Qt::CopyAction);
}

} // namespace pindlo
