/*
 * Shows help pages in a browser held to the help folder, inside a top-level window that can be
 * zoomed. NavegadorAyuda checks each page, followed link and loaded resource by canonical path
 * against CarpetaAyuda before showing it. FrmAyuMod picks the page from the current window's key.
 * On each zoom step it rescales the browser's size in twips and lays out the window again through
 * Acomodar, with anchoWeb_, altoWeb_ and nivelZoom_ as the shared zoom state.
 */
#include "admin/FrmAyuMod.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <cmath>

#include "core/archivos_ajenos.h"
#include "core/contexto.h"
#include "core/rutas.h"
#include "platform/colores.h"
#include "ui/tamano.h"

namespace pluva {

namespace {
constexpr int kAltoMaximo = 8490;  // twips: no enlargement from here on
constexpr int kAltoMinimo = 4500;  // no reduction at or below this
constexpr int kArribaWeb = 300;    // the browser's top, below the zoom row
constexpr int kBorde = 295;        // client height = browser height + this (designed 4545 - 4250)

// Canonical paths resolve links and "..", and are empty for what does not exist, so a missing file
// is never inside. The added slash keeps /p/AyudaX/a.htm out of /p/Ayuda, and the folder is not
// inside itself.
bool DentroDe(const QString& ruta, const QString& carpeta) {
    const QString archivo = QFileInfo(ruta).canonicalFilePath();
    const QString base = QFileInfo(carpeta).canonicalFilePath();
    return !archivo.isEmpty() && !base.isEmpty() && archivo.startsWith(base + QLatin1Char('/'));
}
} // namespace

QString CarpetaAyuda() { return RutaPrograma(QStringLiteral("Ayuda")); }

QString PaginaAyuda(const QString& claveVentana) {
    // Only letters and digits form a key; a key with a dot or slash gives an empty path, which
    // Navegar shows as an empty view.
    static const QRegularExpression nombre(QStringLiteral("^[A-Za-z0-9]+$"));
    if (!nombre.match(claveVentana).hasMatch()) return {};
    return QDir(CarpetaAyuda()).filePath(claveVentana + QStringLiteral(".htm"));
}

NavegadorAyuda::NavegadorAyuda(QWidget* padre) : QTextBrowser(padre) {
    setReadOnly(true);
    // With the browser's own navigation off, every click reaches Enlace through anchorClicked.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &NavegadorAyuda::Enlace);
}

void NavegadorAyuda::Navegar(const QString& ruta) {
    if (!ruta.isEmpty() && QFileInfo(ruta).isFile() && DentroDe(ruta, CarpetaAyuda())) {
        // The canonical path becomes the source, so relative links and pictures resolve against
        // the real folder.
        setSource(QUrl::fromLocalFile(QFileInfo(ruta).canonicalFilePath()));
        return;
    }
    setSource(QUrl());
    clear();
}

void NavegadorAyuda::Enlace(const QUrl& url) {
    // A link inside the page moves within it; another page of the help folder opens; any
    // other address (the web, a file elsewhere) is not followed.
    if (url.isRelative() && url.path().isEmpty() && !url.fragment().isEmpty()) {
        scrollToAnchor(url.fragment());
        return;
    }
    // Relative addresses resolve against the page shown, and the result passes the same file and
    // folder checks as Navegar.
    const QUrl destino = source().resolved(url);
    if (!destino.isLocalFile()) return;
    const QString ruta = destino.toLocalFile();
    if (!QFileInfo(ruta).isFile() || !DentroDe(ruta, CarpetaAyuda())) return;
    setSource(QUrl::fromLocalFile(QFileInfo(ruta).canonicalFilePath()));
    if (!destino.fragment().isEmpty()) scrollToAnchor(destino.fragment());
}

// Called by the browser for the page and for each picture. Only local files inside the help folder
// are read, up to 8 << 20 = 8388608 bytes. A page comes back as UTF-8 text and anything else as
// raw bytes, while a refused resource gives an empty value.
QVariant NavegadorAyuda::loadResource(int tipo, const QUrl& nombre) {
    const QUrl destino = source().resolved(nombre);
    if (!destino.isLocalFile()) return {};
    const QString ruta = destino.toLocalFile();
    if (!DentroDe(ruta, CarpetaAyuda())) return {};
    QByteArray datos;
    if (!LeerArchivoComun(ruta, 8 << 20, datos)) return {};  // never waits on what is no plain file
    if (tipo == QTextDocument::HtmlResource) return QString::fromUtf8(datos);
    return datos;
}

FrmAyuMod::FrmAyuMod(const QString&, QWidget* padre) : QWidget(padre, Qt::Window) {
    setObjectName(QStringLiteral("FrmAyuMod"));
    setWindowTitle(QStringLiteral("Ayuda > Módulo de Ayuda PLUVA"));

    PicSho = new QWidget(this);
    PicSho->setObjectName(QStringLiteral("PicSho"));
    PicSho->setFocusPolicy(Qt::StrongFocus);
    PicSho->installEventFilter(this);
    Web = new NavegadorAyuda(this);
    Web->setObjectName(QStringLiteral("Web"));
    LblNro = new QLabel(QStringLiteral("1"), this);
    LblNro->setObjectName(QStringLiteral("LblNro"));
    LblNro->setAlignment(Qt::AlignCenter);
    auto boton = [this](const char* nombre, const QString& texto, const QString& ayuda) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setText(texto);
        b->setToolTip(ayuda);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    ImgIni = boton("ImgIni", QString(), QStringLiteral("Volver a la página de ayuda"));
    ImgIni->setIcon(style()->standardIcon(QStyle::SP_DirHomeIcon));
    ImgMen = boton("ImgMen", QStringLiteral("−"), QStringLiteral("Reducir"));
    ImgMas = boton("ImgMas", QStringLiteral("+"), QStringLiteral("Ampliar"));
    connect(ImgIni, &QToolButton::clicked, this, &FrmAyuMod::ImgIni_Click);
    connect(ImgMas, &QToolButton::clicked, this, &FrmAyuMod::ImgMas_Click);
    connect(ImgMen, &QToolButton::clicked, this, &FrmAyuMod::ImgMen_Click);

    // Load: step 0, the page of the window the user is in.
    nivelZoom_ = 0;
    // Step 0 is the designed size of 6000 by 4250 twips.
    LblNro->setText(QString::number(nivelZoom_));
    Acomodar();
    Navegar();
    // Centred on the primary screen's free area once Acomodar has fixed the size.
    if (const QScreen* pantalla = QGuiApplication::primaryScreen()) {
        QRect marco = frameGeometry();
        marco.moveCenter(pantalla->availableGeometry().center());
        move(marco.topLeft());
    }
}

void FrmAyuMod::Acomodar() {
    const int ancho = TwipsAPixeles(anchoWeb_);
    const int alto = TwipsAPixeles(AltoWeb());
    PicSho->setGeometry(0, 0, ancho, 1);
    ImgIni->setGeometry(TwipsAPixeles(45), TwipsAPixeles(45) - 2, TwipsAPixeles(240) + 4, TwipsAPixeles(240) + 4);
    ImgMen->setGeometry(TwipsAPixeles(500), TwipsAPixeles(45) - 2, TwipsAPixeles(240) + 4, TwipsAPixeles(240) + 4);
    LblNro->setGeometry(TwipsAPixeles(760), TwipsAPixeles(45), TwipsAPixeles(160), TwipsAPixeles(240));
    ImgMas->setGeometry(TwipsAPixeles(930), TwipsAPixeles(45) - 2, TwipsAPixeles(240) + 4, TwipsAPixeles(240) + 4);
    Web->setGeometry(0, TwipsAPixeles(kArribaWeb), ancho, alto);
    // A fixed size: the window follows the zoom and cannot be resized by hand.
    setFixedSize(ancho, TwipsAPixeles(AltoWeb() + kBorde) + 2);
    FijarTamanoDisenado(this, anchoWeb_, AltoWeb() + kBorde);
}

void FrmAyuMod::Navegar() {
    // With no current window the page is Mdi.htm.
    const QString clave = VentanaActual.isEmpty() ? QStringLiteral("Mdi") : VentanaActual;
    Web->Navegar(PaginaAyuda(clave));
}

void FrmAyuMod::ImgIni_Click() { Navegar(); }

void FrmAyuMod::Escalar(int pasoAncho) {
    const int anterior = anchoWeb_;
    anchoWeb_ += pasoAncho;
    // The height keeps the width's ratio: from 6000 by 4250, +1000 gives 7000 and 4250 * 7000 /
    // 6000 = 4958.33, shown as 4958 by AltoWeb.
    altoWeb_ = altoWeb_ * anchoWeb_ / anterior;
    LblNro->setText(QString::number(nivelZoom_));
    Acomodar();  // the left and top edges stay; the window grows to the right and down
}

void FrmAyuMod::ImgMas_Click() {
    // The limits allow steps 0 to 6. Upward the heights are 4958, 5667, 6375, 7083, 7792 and 8500,
    // where 8500 >= 8490 stops it; downward, 4250 <= 4500 stops it at step 0.
    if (altoWeb_ >= kAltoMaximo) return;
    ++nivelZoom_;
    Escalar(1000);
}

void FrmAyuMod::ImgMen_Click() {
    if (altoWeb_ <= kAltoMinimo) return;
    --nivelZoom_;
    Escalar(-1000);
}

bool FrmAyuMod::eventFilter(QObject* objeto, QEvent* evento) {
    // Escape closes the window only when the key reaches PicSho, the focusable one-pixel strip at
    // the top.
    if (objeto == PicSho && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

} // namespace pluva
