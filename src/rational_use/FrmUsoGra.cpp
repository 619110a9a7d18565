#include "rational_use/FrmUsoGra.h"

#include <QAction>
#include <QFileInfo>
#include <QPixmap>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ayudas.h"
#include "core/contexto.h"
#include "core/grillas.h"
#include "core/menus_emergentes.h"
#include "core/rutas.h"
#include "core/validadores.h"
#include "platform/grilla.h"
#include "rational_use/graficas_uso.h"
#include "reports/escritor.h"
#include "ui/controles.h"

namespace pluva {

namespace {

const std::vector<int> kAnchos{0, 7250, 2500, 2500, 2500};
const QString kTitulo = QStringLiteral("Uso Racional > Gráficas");

QPoint SobreBoton(const QWidget* boton, int opciones) {
    const QPoint arriba = boton->mapToGlobal(QPoint(0, 0));
    return {arriba.x(), arriba.y() - opciones * 22 - 3};
}

// The title picture of the program folder; hidden when the installation has none.
void ImagenTitulo(QLabel* etiqueta, const QString& ruta) {
    QString relativa = ruta;
    relativa.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (relativa.startsWith(QLatin1Char('/'))) relativa.remove(0, 1);
    const QString archivo = relativa.isEmpty() ? QString() : RutaPrograma(relativa);
    const QPixmap imagen = !archivo.isEmpty() && QFileInfo::exists(archivo) ? QPixmap(archivo) : QPixmap();
    etiqueta->setPixmap(imagen);
    etiqueta->setProperty("imagen", ruta);
    etiqueta->setVisible(!imagen.isNull());
}

} // namespace

FrmUsoGra::FrmUsoGra(const QString& clave, QWidget* padre) : VentanaLista(clave, "FrmUsoGra", padre) {
    setWindowTitle(kTitulo);
    PicTit = CrearImagenTitulo(this, QStringLiteral("UsoGra.jpg"));
    VfxGra = CrearGrilla(this, "VfxGra");
    FijarAnchoDisenado(VfxGra, kAnchos);
    LimpiarGrilla(*VfxGra, false);
    CrearBotones(QStringLiteral("NU5"), QStringLiteral("GR1"), QStringLiteral("CA1"));

    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(PicTit);
    raiz->addWidget(VfxGra, 1);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    for (QPushButton* b : {CmdNuevo, CmdCancelar, CmdImprimir}) botones->addWidget(b);
    raiz->addLayout(botones);

    connect(VfxGra, &Grilla::TeclaPresionada, this, [this](int tecla, Qt::KeyboardModifiers) {
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && FilaSeleccionada(*VfxGra) && CmdImprimir->isEnabled()) {
            VfxGra->ConsumirTecla();
            CmdImprimir->setFocus();
        }
    });
    ConectarGrillaVentana(this, *VfxGra, false);
    InstalarFoco(VfxGra);
    FijarCampos({});
    AgregarGrilla(VfxGra);
    Iniciar();
    CmdNuevo->setFocus();
}

bool FrmUsoGra::Cargar(Conexion& db) {
    MostrarMenuEmergente(PropietarioMenu::Fijo, QStringLiteral("MnuOpc"), SobreBoton(CmdNuevo, 2), [](QMenu& m) {
        for (const char* item : {"MnuOpcNr4", "MnuOpcNr3"})
            if (auto* a = m.findChild<QAction*>(QString::fromLatin1(item))) a->setVisible(false);
        if (auto* a = m.findChild<QAction*>(QStringLiteral("MnuOpcNr1"))) a->setText(QStringLiteral("Uso de Servicios"));
        if (auto* a = m.findChild<QAction*>(QStringLiteral("MnuOpcNr2"))) a->setText(QString::fromUtf8("Uso de Diagnósticos"));
    });
    opcionGrafica_ = AccionMenu;
    const bool servicios = opcionGrafica_ == QLatin1String("Uno");
    if (!servicios && opcionGrafica_ != QLatin1String("Dos")) return false;
    setWindowTitle(kTitulo + (servicios ? QStringLiteral(" (Uso de Servicios)") : QString::fromUtf8(" (Uso de Diagnósticos)")));
    ImagenTitulo(PicTit, servicios ? QStringLiteral("\\Imagenes\\UsoGraNr1.jpg") : QStringLiteral("\\Imagenes\\UsoGraNr2.jpg"));
    const QString cosa = servicios ? QStringLiteral("Servicios") : QString::fromUtf8("Diagnósticos");
    LimpiarGrilla(*VfxGra, true);
    ConfigurarEncabezadoGrilla(*VfxGra, {QStringLiteral("Nro"), QString::fromUtf8("Fuente de Reposición"),
                                         cosa + QStringLiteral(" Seleccionados"), cosa + QStringLiteral(" Utilizados"),
                                         cosa + QStringLiteral(" NO Utilizados")});
    ConfigurarAnchosGrilla(*VfxGra, kAnchos);
    std::vector<QStringList> filas;
    for (const FilaUso& f : FilasGraficaUso(db, servicios))
        filas.push_back({QStringLiteral("Fila"), f.etiqueta, QString::number(f.seleccionados), QString::number(f.utilizados),
                         QString::number(f.noUtilizados)});
    AgregarFilas(*VfxGra, filas);
    return true;
}

void FrmUsoGra::NadaCargado() {
    setWindowTitle(kTitulo);
    ImagenTitulo(PicTit, QStringLiteral("\\Imagenes\\UsoGra.jpg"));
    VentanaLista::NadaCargado();
}

void FrmUsoGra::Vaciar() { LimpiarGrilla(*VfxGra, false); }

void FrmUsoGra::CmdImprimir_Click() {
    if (Estado() != EstadoLista::Activa) return;
    if (ValidarGrillaVacia(*VfxGra)) {
        FijarColorFondo(CmdImprimir, ColorAmarillo);
        return;
    }
    MostrarMenuEmergente(PropietarioMenu::Fijo, QStringLiteral("MnuImp"), SobreBoton(CmdImprimir, 2));
    const QString accion = AccionMenu;
    const bool servicios = opcionGrafica_ == QLatin1String("Uno");
    if (accion != QLatin1String("0") && (servicios || opcionGrafica_ == QLatin1String("Dos"))) {
        Datos().Ocupado().Ejecutar([&](Conexion&) {
            const QString base = servicios ? QStringLiteral("\\Graficas\\UsoGraPre") : QStringLiteral("\\Graficas\\UsoGraDia");
            if (accion == QLatin1String("Datos"))
                ExportarReporteGrilla(*VfxGra, base + QStringLiteral("Dat.kvx"), 10, true, QStringLiteral("UsoGraUso"), false);
            else if (accion == QLatin1String("Grafica"))
                ExportarGrafica(*VfxGra, base + QStringLiteral("Gra.kvx"), 6, false, QStringLiteral("UsoGraUso"), true);
        });
    }
    FijarColorFondo(CmdImprimir, ColorAmarillo);
    CmdImprimir->setFocus();
}

} // namespace pluva
