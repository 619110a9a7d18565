// Where the database is only for reading, a window that only reads is never refused: every
// window the main menu opens, in the archive of the first year once 2027 is open (opened
// through Administración > Herramientas > Abrir Gestiones Cerradas) and in a reports-only
// session on the facility's database, runs its "&Nuevo" (a list or picker on the way hands
// back its first row) and its search or generation with no refusal said, and the database
// file is the same byte for byte before and after.
#include <QAbstractButton>
#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>

#include "core/ajustes.h"
#include "core/menus_emergentes.h"
#include "primer_anio_prueba.h"
#include "shell/arbol_menu.h"
#include "support/guiones.h"
#include "support/archivos_prueba.h"

namespace pluva::prueba {
namespace {

// What a window that only reads must never say.
bool EsRechazo(const QString& texto) {
    return texto == MensajeSoloConsulta() || texto.contains(QLatin1String("solo se puede consultar")) ||
           texto.contains(QLatin1String("solo para consulta")) || texto == QLatin1String("ACError");
}

// A click on the window's button of that name when it is there to click; false when the
// click took the window away.
bool PulsarSiHay(QWidget& ventana, const char* nombre) {
    QPointer<QWidget> vive(&ventana);
    auto* b = ventana.findChild<QAbstractButton*>(QString::fromLatin1(nombre));
    if (b && b->isVisible() && b->isEnabled()) {
        QTest::mouseClick(b, Qt::LeftButton);
        QApplication::processEvents();
    }
    return !vive.isNull();
}

// "&Nuevo", then the search or generation where the window has one.
void NuevoYConsulta(QWidget& ventana) {
    for (const char* boton : {"CmdNuevo", "CmdGenerar", "CmdBuscar"})
        if (!PulsarSiHay(ventana, boton)) return;
}

// The window keys of the main menu's commands that open a window, in menu order.
QStringList ClavesMenu() {
    QStringList claves;
    for (const EntradaMenu& e : ArbolMenu())
        if (!e.clave.isEmpty() && ExisteVentana(e.clave) && !claves.contains(e.clave)) claves << e.clave;
    return claves;
}

class VentanasSoloLectura : public PrimerAnio {
protected:
    // Every window of the program, as at its start.
    void SetUp() override {
        PrimerAnio::SetUp();
        PrepararPrograma();
    }

    // Opens every menu key's window as the main window does and runs it; the keys whose run
    // said a refusal, each with what it said.
    QStringList Recorrer(const QString& archivo) {
        FrmMdi* mdi = FrmMdi::Instancia();
        EXPECT_NE(mdi, nullptr);
        if (!mdi) return {};
        DialogosFijos lectura(false);
        // A list or picker shown on the way hands back its first row (once per window:
        // what it hands back may show it again); any other modal window runs its own
        // "&Nuevo" and search, and closes unanswered.
        int modales = 0;
        FijarGanchoModal([&](QDialog& d) {
            if (++modales > 3) return static_cast<int>(QDialog::Rejected);
            Activar(d);
            const QString nombre = d.objectName();
            auto* lista = d.findChild<Grilla*>(QStringLiteral("VfxLis"));
            if ((nombre.startsWith(QLatin1String("FrmOtrLis")) || nombre.startsWith(QLatin1String("FrmOtrSel"))) && lista &&
                lista->Rows() > 1 && modales == 1) {
                lista->setFocus();
                lista->SetRow(1);
                PulsarSiHay(d, "CmdAceptar");
                return d.result();
            }
            NuevoYConsulta(d);
            return static_cast<int>(QDialog::Rejected);
        });
        FijarGanchoMenu([](QMenu& menu) {
            for (QAction* a : menu.actions())
                if (a->isVisible() && a->isEnabled() && !a->isSeparator() && !a->menu()) {
                    a->trigger();
                    break;
                }
        });
        const QByteArray antes = HuellaArchivo(archivo);
        QStringList rechazos;
        int abiertas = 0;
        for (const QString& clave : ClavesMenu()) {
            SCOPED_TRACE(clave.toStdString());
            lectura.dichos.clear();
            modales = 0;
            AplicarRestriccion();
            if (mdi->AbrirVentana(clave)) ++abiertas;
            QApplication::processEvents();
            for (QMdiSubWindow* s : mdi->Area()->subWindowList())
                if (QWidget* w = s->widget()) NuevoYConsulta(*w);
            for (QMdiSubWindow* s : mdi->Area()->subWindowList()) {
                AplicarRestriccion();
                if (QWidget* w = s->widget()) w->close();
            }
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QApplication::processEvents();
            for (const QString& dicho : lectura.dichos)
                if (EsRechazo(dicho)) rechazos << clave + QStringLiteral(": ") + dicho;
        }
        FijarGanchoModal({});
        FijarGanchoMenu({});
        InstalarMenusEmergentes();
        EXPECT_GT(abiertas, 150);
        CerrarConexion();
        LiberarConexion();
        EXPECT_EQ(HuellaArchivo(archivo), antes);
        for (const char* diario : {"-journal", "-wal"}) EXPECT_FALSE(QFile::exists(archivo + QLatin1String(diario)));
        return rechazos;
    }
};

TEST_F(VentanasSoloLectura, LaGestionCerradaYElModoReportesNoRechazanLoQueSoloLee) {
    RecorrerPrimerAnio();
    if (HasFatalFailure()) return;

    // The closed year 2026, opened from 2027.
    dialogos->Limpiar();
    Menu("MnuAdmHerCer", QStringLiteral("AdmHerGesCer"));
    Pulsar("CmdNuevo");
    Grilla& gestiones = Vfx("VfxGes");
    ASSERT_GE(gestiones.Rows(), 2);
    EXPECT_EQ(gestiones.TextMatrix(1, 1), QStringLiteral("2026"));
    gestiones.setFocus();
    gestiones.SetRow(1);
    Q_EMIT gestiones.cellClicked(1, 1);
    dialogos->Si();
    Pulsar("CmdAceptar");
    ASSERT_TRUE(ModoGestionCerrada) << dialogos->Textos().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(GestionActual, 2026);
    CerrarVentana();
    EXPECT_EQ(Recorrer(RutaArchivoGestion(2026)), QStringList{});

    // The reports-only session on the facility's database (a new start of the program).
    LiberarConexion();
    ReiniciarContexto();
    dialogos->Limpiar();
    ASSERT_TRUE(Ingresar(UsuarioReportes(), ClaveReportes())) << dialogos->Textos().join(QStringLiteral(" | ")).toStdString();
    ASSERT_TRUE(SesionSoloLectura);
    EXPECT_FALSE(ModoGestionCerrada);
    EXPECT_EQ(Recorrer(RutaPrograma(ArchivoBaseDatos)), QStringList{});
}

} // namespace
} // namespace pluva::prueba
