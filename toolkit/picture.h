#pragma once
// Picture showing a GIF stretched to its size, still or animated, with a click.

#include <QLabel>

class QMovie;

namespace tk {

class Picture : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString source READ source WRITE setSource)
    Q_PROPERTY(bool animated READ animated WRITE setAnimated)
public:
    explicit Picture(QWidget *parent = nullptr);

    QString source() const { return source_; }
    void setSource(const QString &path);
    bool animated() const { return animated_; }
    void setAnimated(bool on);
    QMovie *movie() const { return movie_; }

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void load();

    QString source_;
    bool animated_ = false;
    QMovie *movie_ = nullptr;
};

} // namespace tk
