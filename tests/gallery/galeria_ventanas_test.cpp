// The gallery's windows: every window of the registry, opened by its key on a small
// fixture facility (the sample reference lists installed, the facility record, one user),
// as the main window opens it; a picture as it opens and, where it has a "&Nuevo", after
// pressing it, and a picture of every modal window it shows on the way. Questions are
// answered No and choosers cancelled, so nothing is written on the way.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QAction>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <QMenu>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "admin/actualizacion.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "core/menus_emergentes.h"
#include "core/ventanas.h"
#include "galeria.h"
#include "platform/dialogos.h"
#include "platform/apariencia.h"
#include "platform/icono.h"
#include "platform/idioma.h"
#include "platform/modal.h"
#include "shell/FrmLog.h"
#include "shell/FrmMdi.h"
#include "shell/inicio.h"
#include "support/base_prueba.h"
#include "support/muestras_actualizacion.h"

namespace pluva::prueba {
namespace {

// Answers No to every question and cancels every chooser, recording what was said.
class DialogosGaleria : public Dialogos {
public:
    DialogosGaleria() { FijarDialogos(this); }
    ~DialogosGaleria() override { FijarDialogos(nullptr); }
    void Mensaje(TipoMensaje, const QString& texto) override { dichos << texto; }
    bool Pregunta(TipoMensaje, const QString& texto) override {
        dichos << texto;
        return false;
    }
    QString AbrirArchivo(const QString&, const QString&, const QString&) override { return {}; }
    QString GuardarArchivo(const QString&, const QString&, const QString&) override { return {}; }
    QString ElegirCarpeta(const QString&, const QString&) override { return {}; }
    QStringList dichos;
};

class GaleriaVentanas : public BasePrueba {
protected:
    void SetUp() override {
        BasePrueba::SetUp();
        carpeta_ = galeria::CarpetaPedida();
        if (carpeta_.isEmpty()) carpeta_ = temporal_.path();
        InstalarListas();
        PrepararPrograma();
        InstalarTraduccionesQt();
        fuentePrevia_ = QApplication::font();
        InstalarAparienciaPrograma();
        RestriccionActual = 11;
        GestionActual = 2026;
        UsuarioActual = 1;
    }
    void TearDown() override {
        FijarGanchoModal({});
        FijarGanchoMenu({});
        QuitarTraduccionesQt();
        QApplication::setWindowIcon(QIcon());
        QApplication::setFont(fuentePrevia_);
        BasePrueba::TearDown();
    }

    // The sample reference lists, the facility record with its responsible person and one
    // user with a dispenser.
    void InstalarListas() {
        const QString muestras = Ruta(QStringLiteral("muestras"));
        muestras::EscribirMuestrasActualizacion(muestras);
        Conexion& db = Db();
        for (const auto& m : muestras::MuestrasActualizacion()) {
            if (m.clave == QLatin1String("AdmActPrp")) continue;
            const auto* d = DescripcionActualizacionPorClave(m.clave);
            const ArchivoExaminado a = ExaminarArchivoActualizacion(QDir(muestras).filePath(m.archivo), m.clave,
                                                                    CargarFechaRequerida(db, d->idVersion), 0, "");
            ASSERT_TRUE(a.aceptado) << a.mensaje.toStdString();
            ASSERT_TRUE(InstalarActualizacion(db, m.clave, a, 0).correcto);
        }
        db.EjecutarScript(QStringLiteral(
            "INSERT INTO TblProfesiones (PrfId, PrfNom) VALUES (1, 'FARMACEUTICO');"
            "INSERT INTO TblCargos (CarId, CarNom) VALUES (1, 'RESPONSABLE DE FARMACIA');"
            "INSERT INTO TblResponsables VALUES (1, 'JUAN', 'MAMANI', 'QUISPE', '1234567', "
            "(SELECT MIN(DepCod) FROM TblDepartamentos), 1, 1, '70000000', '');"
            "UPDATE TblAdministrativos SET AdmCod = '200102', DepCod = (SELECT MIN(DepCod) FROM TblDepartamentos), "
            "AdmRed = 'RED CENTRAL URBANA', AdmMun = 'SANTA ELENA', AdmCla = 'C.S.', AdmEst = 'SANTA ELENA', "
            "AdmDir = 'AV. PRINCIPAL 123', AdmTel = '2223344', AdmTip = 'FIM', AdmNiv = 'Primer Nivel', ResId = 1;"
            "INSERT INTO TblDispensadores VALUES (1, 'ANA', 'PEREZ', 'CHOQUE', '7654321', "
            "(SELECT MIN(DepCod) FROM TblDepartamentos), '', '', 1, 1, 1, 1);"
            "INSERT INTO TblUsuarios (UsuId, UsuNom, UsuPsw, UsuBus, UsuRel, UsuDsr, DsrId, UsuVto, UsuDis, UsuSdo, "
            "UsuCos, UsuFch, UsuAct) VALUES (1, 'ANA', '', 0, 1, 1, 1, 1, 1, 1, 1, '2026-01-02', 1);"));
        CerrarConexion();
    }

    bool Guardar(QWidget& w, const QString& nombre) {
        const QImage imagen = w.grab().toImage();
        EXPECT_TRUE(galeria::TieneContenido(imagen)) << nombre.toStdString();
        ++guardadas_;
        return galeria::Guardar(imagen, carpeta_, QStringLiteral("ventanas"), nombre);
    }

    // What a user would see wrong in the open window, noted in problemas.txt; the windows
    // already looked at and sized (kRevisadas) must show nothing wrong.
    void Revisar(const QString& clave, QMdiSubWindow& sub, FrmMdi& mdi) {
        const QSize area = mdi.Area()->viewport()->size();
        const QStringList problemas = galeria::ProblemasVisibles(*sub.widget(), sub, area);
        for (const QString& p : problemas) problemas_ << clave + QStringLiteral(": ") + p;
        const QString base = clave.section(QLatin1Char(' '), 0, 0);
        if (kRevisadas.contains(base)) {
            EXPECT_TRUE(problemas.isEmpty()) << clave.toStdString() << ": " << problemas.join(QStringLiteral("; ")).toStdString();
        }
    }
    void EscribirProblemas() {
        QFile archivo(QDir(carpeta_).filePath(QStringLiteral("problemas.txt")));
        if (!archivo.open(QIODevice::WriteOnly | QIODevice::Text)) return;
        archivo.write((problemas_.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
        if (!problemas_.isEmpty()) std::fprintf(stderr, "%s\n", qPrintable(problemas_.join(QLatin1Char('\n'))));
    }
    // Working windows whose designed size has been set and looked at.
    const QStringList kRevisadas = {
        "AdmActDia", "AdmActEqu", "AdmActIns", "AdmActMed", "AdmActPar", "AdmActPre", "AdmActPrp", "AdmActRea",
        "AdmActRed", "AdmActSup", "AdmClaDia", "AdmClaPac", "AdmClaPre", "AdmClaSum", "AdmModClaDia", "AdmModClaPac",
        "AdmModClaPre", "AdmModClaSum", "AdmRefBqs", "AdmRefCoo", "AdmRefDia", "AdmRefEqu", "AdmRefEst", "AdmRefIns",
        "AdmRefMed", "AdmRefMun", "AdmRefPrg", "AdmRefPrp", "AdmRefPrs", "AdmRefRea", "AdmRegAdm", "AdmRegIns",
        "AdmRegMed", "AdmRegPrg", "AdmRegRea", "AdmRegUsu", "AdmRepAdm"};

    QTemporaryDir temporal_;
    QString carpeta_;
    QStringList problemas_;
    QFont fuentePrevia_;
    int guardadas_ = 0;
};

TEST_F(GaleriaVentanas, CadaVentanaRegistrada) {
    const QStringList claves = ClavesVentanas();
    ASSERT_FALSE(claves.isEmpty());
    DialogosGaleria dichos;
    {
        // What the user meets first: the login.
        FrmLog ingreso;
        ingreso.show();
        QApplication::processEvents();
        Guardar(ingreso, QStringLiteral("_ingreso"));
    }
    FrmMdi mdi;
    AplicarRestriccion();
    mdi.show();
    QApplication::processEvents();
    Guardar(mdi, QStringLiteral("_principal"));

    QString actual;
    // Every modal window shown on the way: its picture, then closed unanswered.
    FijarGanchoModal([&](QDialog& d) {
        d.show();
        QApplication::processEvents();
        Guardar(d, actual + QStringLiteral("__") + d.objectName());
        return static_cast<int>(QDialog::Rejected);
    });

    // Every pop-up menu on the way: its picture, then its first item chosen (a list to show).
    FijarGanchoMenu([&](QMenu& menu) {
        menu.adjustSize();
        const QImage imagen = menu.grab().toImage();
        galeria::Guardar(imagen, carpeta_, QStringLiteral("ventanas"),
                         actual + QStringLiteral("__") + menu.objectName());
        for (QAction* a : menu.actions())
            if (a->isVisible() && a->isEnabled() && !a->isSeparator() && !a->menu()) {
                a->trigger();
                break;
            }
    });

    int trabajo = 0, modales = 0;
    for (const QString& clave : claves) {
        SCOPED_TRACE(clave.toStdString());
        actual = clave;
        VentanaActual = clave;
        std::unique_ptr<QWidget> prueba(CrearVentana(clave, &mdi));
        if (!prueba) {
            // A window that opens only for a caller of its own (a receiver, a state) is
            // pictured when a window shows it on the way.
            problemas_ << clave + QStringLiteral(": no se abre sin su llamador");
            EXPECT_FALSE(kRevisadas.contains(clave)) << "no window for its key";
            ++modales;
            continue;
        }
        if (auto* dialogo = qobject_cast<QDialog*>(prueba.get())) {
            // A modal window, shown as its callers show it.
            dialogo->show();
            QApplication::processEvents();
            Guardar(*dialogo, clave);
            dialogo->close();
            ++modales;
            continue;
        }
        prueba.reset();
        AplicarRestriccion();
        ASSERT_TRUE(mdi.AbrirVentana(clave));
        QApplication::processEvents();
        const auto subventanas = mdi.Area()->subWindowList();
        ASSERT_EQ(subventanas.size(), 1);
        QMdiSubWindow* sub = subventanas.first();
        Guardar(*sub, clave);
        Revisar(clave, *sub, mdi);
        if (auto* nuevo = sub->findChild<QPushButton*>(QStringLiteral("CmdNuevo")); nuevo && nuevo->isEnabled()) {
            QTest::mouseClick(nuevo, Qt::LeftButton);
            QApplication::processEvents();
            if (!mdi.Area()->subWindowList().isEmpty()) {
                Guardar(*mdi.Area()->subWindowList().first(), clave + QStringLiteral("_nuevo"));
                Revisar(clave + QStringLiteral(" (tras Nuevo)"), *mdi.Area()->subWindowList().first(), mdi);
            }
        }
        ++trabajo;
        // Closed as its "&Cancelar" leaves the program: the stage's menus, then the window goes.
        for (QMdiSubWindow* s : mdi.Area()->subWindowList()) {
            AplicarRestriccion();
            if (QWidget* w = s->widget()) w->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        ASSERT_TRUE(mdi.Area()->subWindowList().isEmpty());
    }
    EscribirProblemas();
    EXPECT_EQ(trabajo + modales, claves.size());
    EXPECT_GE(guardadas_, claves.size() + 2);
}

} // namespace
} // namespace pluva::prueba
