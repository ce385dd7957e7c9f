/*
 * Shows an image file in a label, either as a still or as a running movie. Changing the path or
 * the mode reloads from the file.
 */
#include "toolkit/picture.h"

#include <QImageReader>
#include <QMouseEvent>
#include <QMovie>
#include <QPixmap>

namespace tk {

Picture::Picture(QWidget *parent)
    : QLabel(parent)
{
    setScaledContents(true);
}

void Picture::setSource(const QString &path)
{
    source_ = path;
    load();
}

void Picture::setAnimated(bool on)
{
    animated_ = on;
    load();
}

void Picture::load()
{
    if (movie_) {
        // The label lets go of the movie before it is deleted.
        setMovie(nullptr);
        delete movie_;
        movie_ = nullptr;
    }
    if (source_.isEmpty())
        return;
    if (animated_) {
        movie_ = new QMovie(source_, QByteArray(), this);
        movie_->setCacheMode(QMovie::CacheAll);
        setMovie(movie_);
        movie_->start();
    } else {
        QImageReader reader(source_);
        // A file that cannot be read gives a null image and so an empty picture.
        setPixmap(QPixmap::fromImage(reader.read()));
    }
}

void Picture::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    // Releasing outside the picture cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

} // namespace tk
