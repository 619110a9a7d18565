#pragma once
// "Ayuda > Módulo de Ayuda PLUVA": the help page of the window the user is working in
// (Ayuda/<window key>.htm in the program folder), shown in a read-only browser that follows
// links only to other pages of that folder. Top-level, modeless, centred; the view grows and
// shrinks in steps of 1000 twips of width, keeping its proportions.
#include <QTextBrowser>
#include <QWidget>

class QLabel;
class QToolButton;

namespace pluva {

// The browser of the help pages: local files of the help folder only (pages and their
// pictures); no network, no scripts, nothing outside the folder.
class NavegadorAyuda : public QTextBrowser {
    Q_OBJECT
public:
    explicit NavegadorAyuda(QWidget* padre);
    // Shows the page at `ruta` when it is a file inside the help folder; otherwise an empty view.
    void Navegar(const QString& ruta);
    QVariant loadResource(int tipo, const QUrl& nombre) override;

private:
    void Enlace(const QUrl& url);
};

// The help folder and the page of a window key ("" for a key that is no plain name).
QString CarpetaAyuda();
QString PaginaAyuda(const QString& claveVentana);

class FrmAyuMod : public QWidget {
    Q_OBJECT
public:
    FrmAyuMod(const QString& clave, QWidget* padre);

    QWidget* PicSho = nullptr;
    NavegadorAyuda* Web = nullptr;
    QLabel* LblNro = nullptr;
    QToolButton* ImgMen = nullptr;
    QToolButton* ImgMas = nullptr;
    QToolButton* ImgIni = nullptr;

    void ImgIni_Click();
    void ImgMas_Click();
    void ImgMen_Click();
    int NivelZoom() const { return nivelZoom_; }
    // The browser's size as designed, in twips.
    int AnchoWeb() const { return anchoWeb_; }
    int AltoWeb() const { return static_cast<int>(altoWeb_ + 0.5); }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Navegar();
    void Escalar(int pasoAncho);
    void Acomodar();

    int nivelZoom_ = 0;
    int anchoWeb_ = 6000;  // twips
    double altoWeb_ = 4250;
};

} // namespace pluva
