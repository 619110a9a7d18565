// The gallery's windows: every window of the registry, opened by its key on a small
// fixture facility (the sample reference lists installed, the facility record, one user),
// as the main window opens it; a picture as it opens and, where it has a "&Nuevo", after
// pressing it, and a picture of every modal window it shows on the way. Questions are
// answered No and choosers cancelled, so nothing is written on the way.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QAction>
#include <QComboBox>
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
#include "core/rutas.h"
#include "core/ventanas.h"
#include "galeria.h"
#include "platform/dialogos.h"
#include "platform/grilla.h"
#include "platform/apariencia.h"
#include "platform/icono.h"
#include "platform/idioma.h"
#include "platform/modal.h"
#include "schema/archivos_intercambio.h"
#include "shell/FrmLog.h"
#include "shell/FrmMdi.h"
#include "shell/inicio.h"
#include "support/guiones.h"
#include "support/base_prueba.h"
#include "support/muestras_actualizacion.h"
#include "ui/peticiones.h"
#include "ui/tamano.h"
#include "upper_reports/FrmBexSup.h"

namespace pluva::prueba {
namespace {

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
        const auto instalar = [&](const muestras::Muestra& m, int programa) {
            const auto* d = DescripcionActualizacionPorClave(m.clave);
            const ArchivoExaminado a = ExaminarArchivoActualizacion(QDir(muestras).filePath(m.archivo), m.clave,
                                                                    CargarFechaRequerida(db, d->idVersion), programa, "");
            ASSERT_TRUE(a.aceptado) << a.mensaje.toStdString();
            ASSERT_TRUE(InstalarActualizacion(db, m.clave, a, programa).correcto);
        };
        for (const auto& m : muestras::MuestrasActualizacion())
            if (m.clave != QLatin1String("AdmActPrp")) instalar(m, 0);
        // The programme whose services the sample lists carry is one the facility works with.
        db.Ejecutar(QStringLiteral("UPDATE TblProgramas SET PrgAct = 1 WHERE PrgId = ?"), {muestras::ProgramaMuestra});
        for (const auto& m : muestras::MuestrasActualizacion())
            if (m.clave == QLatin1String("AdmActPrp")) instalar(m, muestras::ProgramaMuestra);
        InstalarSeleccion(db);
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

    // A small selection, so that the selection windows, their reports and graph and the
    // supervision show their lists: the first medicines, supplies and reagents of the
    // official lists, the first services of source 1, two services of the programme and
    // one kit; and a quarterly questionnaire of the facility's kind (two physical counts,
    // one of an item drawn at random, and two questions of the first quarter).
    static void InstalarSeleccion(Conexion& db) {
        db.EjecutarScript(QStringLiteral(
            "INSERT INTO TblSeleccion (SelId, SelCod, SelNom, SelFof, SelCon, SelTip, SelCos, SelPor, SelSal, SelDis, "
            "SelCla, SelAct) SELECT ROW_NUMBER() OVER (ORDER BY MedCod), MedCod, MedNom, MedFof, MedCon, 1, MedCos, "
            "0, 0, 0, 0, 1 FROM (SELECT * FROM TblMedicamentos ORDER BY MedCod LIMIT 5);"
            "INSERT INTO TblSeleccion (SelId, SelCod, SelNom, SelFof, SelCon, SelTip, SelCos, SelPor, SelSal, SelDis, "
            "SelCla, SelAct) SELECT 10 + ROW_NUMBER() OVER (ORDER BY InsCod), InsCod, InsNom, InsFof, InsCon, 2, InsCos, "
            "0, 0, 0, 0, 1 FROM (SELECT * FROM TblInsumos ORDER BY InsCod LIMIT 2);"
            "INSERT INTO TblSeleccion (SelId, SelCod, SelNom, SelFof, SelCon, SelTip, SelCos, SelPor, SelSal, SelDis, "
            "SelCla, SelAct) SELECT 20 + ROW_NUMBER() OVER (ORDER BY ReaCod), ReaCod, ReaNom, ReaFof, ReaCon, 3, ReaCos, "
            "0, 0, 0, 0, 1 FROM (SELECT * FROM TblReactivos ORDER BY ReaCod LIMIT 1);"
            "INSERT INTO TblPrestacion (PreId, PreCod, PreNom, FinId, PrgId, PreCla, PreAct) "
            "SELECT ROW_NUMBER() OVER (ORDER BY FinId, PreCod), PreCod, PreNom, FinId, PrgId, 0, 1 FROM "
            "(SELECT * FROM (SELECT * FROM TblPrestaciones WHERE FinId = 1 ORDER BY PreCod LIMIT 4) UNION ALL "
            " SELECT * FROM (SELECT * FROM TblPrestaciones WHERE FinId = 2 ORDER BY PreCod LIMIT 2));"
            "UPDATE TblBotiquines SET BqsAct = 1 WHERE BqsId = (SELECT MIN(BqsId) FROM TblBotiquines WHERE BqsId > 0);"
            "INSERT INTO TblPreguntas (PtaCod, PtaTip, PtaOrd, PtaNom, InsId, RtaTip, PtaPer) VALUES "
            "('G01', 1, 1, 'Suministro', 1, 3, 0), "
            "('G02', 1, 2, (SELECT SelCod FROM TblSeleccion WHERE SelId = 1), 1, 3, 0), "
            "('G03', 1, 3, '¿Los suministros están ordenados por fecha de vencimiento?', 1, 4, 1), "
            "('G04', 1, 4, '¿Cuántos medicamentos vencidos se retiraron del almacén en el trimestre?', 1, 1, 1);"
            "INSERT INTO TblRespuestas (RtaId, RtaTip, RtaOpc) VALUES (41, 4, 'SI'), (42, 4, 'NO');"));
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
        // The room the main window gives its windows: the designed client area, within the viewport.
        const QSize area = AreaClienteDisenada().boundedTo(mdi.Area()->viewport()->size());
        Revisar(clave, *sub.widget(), sub, area);
        if (kTitulosAlAbrir.contains(clave.section(QLatin1Char(' '), 0, 0)))
            for (const QString& p : galeria::GrillasSinTitulos(*sub.widget())) Anotar(clave, p);
    }
    // A window of its own (a modal window, the supervision) within the designed client area.
    void Revisar(const QString& clave, QWidget& ventana) { Revisar(clave, ventana, ventana, AreaClienteDisenada()); }
    void Revisar(const QString& clave, QWidget& ventana, QWidget& marco, const QSize& area) {
        for (const QString& p : galeria::ProblemasVisibles(ventana, marco, area)) Anotar(clave, p);
    }
    // A problem seen under `clave`: listed, and a fault of the test for a reviewed window.
    void Anotar(const QString& clave, const QString& problema) {
        problemas_ << clave + QStringLiteral(": ") + problema;
        const QString base = clave.section(QLatin1Char(' '), 0, 0);
        EXPECT_FALSE(kRevisadas.contains(base)) << clave.toStdString() << ": " << problema.toStdString();
    }
    // A modal window shown on the way, revised under its own key (its class name without
    // "Frm") with the way it came in brackets.
    void RevisarEnCamino(const QString& camino, QDialog& d) {
        const QString clave = d.objectName().startsWith(QLatin1String("Frm")) ? d.objectName().mid(3) : d.objectName();
        Revisar(clave + QStringLiteral(" (") + camino + QStringLiteral(")"), d);
    }
    // Appended: each test of the gallery adds its own (make gallery starts an empty folder).
    void EscribirProblemas() {
        QFile archivo(QDir(carpeta_).filePath(QStringLiteral("problemas.txt")));
        if (problemas_.isEmpty() && archivo.exists()) return;
        if (!archivo.open(QIODevice::Append | QIODevice::Text)) return;
        archivo.write((problemas_.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
        if (!problemas_.isEmpty()) std::fprintf(stderr, "%s\n", qPrintable(problemas_.join(QLatin1Char('\n'))));
    }
    // Closed as its "&Cancelar" leaves the program: the stage's menus, then the window goes.
    void CerrarVentanas(FrmMdi& mdi) {
        for (QMdiSubWindow* s : mdi.Area()->subWindowList()) {
            AplicarRestriccion();
            if (QWidget* w = s->widget()) w->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        ASSERT_TRUE(mdi.Area()->subWindowList().isEmpty());
    }

    // What a window that opens only for its caller finds, set as the caller sets it.
    static void PrepararLlamador(const QString& clave) {
        // The help window with the program's own page (the main window opens it as a window
        // of its own; here it stands under its own key).
        if (clave == QLatin1String("AyuMod")) {
            QDir().mkpath(RutaPrograma(QStringLiteral("Ayuda")));
            QFile::copy(QStringLiteral(PLUVA_AYUDA "/AyuMod.htm"), RutaPrograma(QStringLiteral("Ayuda/AyuMod.htm")));
        }

        // The side databases the imports write, installed empty beside the program.
        if (clave == QLatin1String("AdmHerImpPre") && !QFile::exists(RutaPrograma(ArchivoPrescripcion)))
            CrearArchivoIntercambio(RutaPrograma(ArchivoPrescripcion), TipoArchivo::Prescripcion);
        if (clave == QLatin1String("AdmHerImpLis") && !QFile::exists(RutaPrograma(ArchivoExterna)))
            CrearArchivoIntercambio(RutaPrograma(ArchivoExterna), TipoArchivo::ListaPacientes);
    }

    // The request a window is made with: the supplies picker as the medicines menu item opens
    // it, the services picker for its document's source 1 and no programme, the drill-down
    // list as the monthly report's lots column opens it on the first supply; the others none.
    static Peticion PeticionDe(const QString& clave) {
        if (clave == QLatin1String("OtrSelSum")) {
            PeticionSelector p;
            p.tipo = 1;
            return p;
        }
        if (clave == QLatin1String("OtrSelPre")) {
            PeticionSelector p;
            p.fuente = 1;
            return p;
        }
        if (clave == QLatin1String("OtrLisDoc")) {
            PeticionDetalle p;
            p.lista = QStringLiteral("ListaLotesFechasSaldo");
            p.ids = {1};
            p.codigo = QStringLiteral("CODIGO");
            p.nombre = QStringLiteral("SUMINISTRO, FORMA, CONCENTRACION");
            return p;
        }
        return Peticion();
    }

    // The supervision opens only over the quarterly order whose quarter it supervises, as the
    // order's "&Aceptar" shows it. Its "&Nuevo" asks who answers (answered No here); the
    // questionnaire is then pictured as the right password leaves it (CargarSupervision).
    void AbrirSupervision(FrmMdi& mdi) {
        AplicarRestriccion();
        ASSERT_TRUE(mdi.AbrirVentana(QStringLiteral("BexCpt")));
        QApplication::processEvents();
        QWidget* orden = mdi.Area()->subWindowList().first()->widget();
        QTest::mouseClick(orden->findChild<QPushButton*>(QStringLiteral("CmdNuevo")), Qt::LeftButton);
        orden->findChild<QComboBox*>(QStringLiteral("CboTri"))->setCurrentIndex(0);
        auto* supervision = qobject_cast<FrmBexSup*>(CrearVentana(QStringLiteral("BexSup"), orden));
        ASSERT_NE(supervision, nullptr);
        supervision->show();
        QApplication::processEvents();
        Guardar(*supervision, QStringLiteral("BexSup"));
        Revisar(QStringLiteral("BexSup"), *supervision);
        QTest::mouseClick(supervision->findChild<QPushButton*>(QStringLiteral("CmdNuevo")), Qt::LeftButton);
        supervision->CargarSupervision();
        QApplication::processEvents();
        Guardar(*supervision, QStringLiteral("BexSup_nuevo"));
        Revisar(QStringLiteral("BexSup (tras Nuevo)"), *supervision);
        supervision->close();
        CerrarVentanas(mdi);
    }

    // Windows (working windows, and modal ones by their key) whose designed size has been
    // set and looked at.
    const QStringList kRevisadas = {
        "AyuMod", "AyuRep", "OtrUsb",  // help, error reports, removable drives
        "OtrLog",                      // the password re-entry window, as the windows on the way show it
        "AdmAce",                      // about, upgrade and repair
        "AdmHerCon",                   // configuration and data corrections
        "AdmInd",                      // the monthly indicators
        "AdmActDia", "AdmActEqu", "AdmActIns", "AdmActMed", "AdmActPar", "AdmActPre", "AdmActPrp", "AdmActRea",
        "AdmActRed", "AdmActSup", "AdmClaDia", "AdmClaPac", "AdmClaPre", "AdmClaSum", "AdmModClaDia", "AdmModClaPac",
        "AdmModClaPre", "AdmModClaSum", "AdmRefBqs", "AdmRefCoo", "AdmRefDia", "AdmRefEqu", "AdmRefEst", "AdmRefIns",
        "AdmRefMed", "AdmRefMun", "AdmRefPrg", "AdmRefPrp", "AdmRefPrs", "AdmRefRea", "AdmRegAdm", "AdmRegIns",
        "AdmRegMed", "AdmRegPrg", "AdmRegRea", "AdmRegUsu", "AdmRepAdm",
        // Backups and periods.
        "AdmHerBac", "AdmHerExp", "AdmHerGesAbr", "AdmHerGesCer",
        // Imports of prescription files and external patient lists.
        "AdmHerImpPre", "AdmHerImpLis",
        // Balance controls and the administration lists.
        "AdmHerSal", "AdmRepSal", "OtrLisAdm", "AdmRepPrg", "AdmRepSum", "AdmRepGes", "AdmRepMod",
        "AlmEnt", "AlmPos", "AlmNeg", "DisDesNeg", "AlmIni", "UsoRrs", "UsoRrp", "UsoRrv", "DisDesRrs", "DisDesRrp",
        "DisDesRrv", "UsoPreLab", "UsoPreIma", "UsoPreSer", "UsoPrePro", "UsoPreTra", "AdmModPreLab", "AdmModPreIma",
        "AdmModPreSer", "AdmModPrePro", "AdmModPreTra", "UsoRepPreLab", "UsoRepPreIma", "UsoRepPreSer", "UsoRepPrePro",
        "UsoRepPreTra", "DisDesFra", "DisDsf", "DisDsv", "DisRepDsv", "DisRepDsf", "DisRepFra", "DisRepSdo", "OtrDisFch",
        // The selection windows, their reports and graph, the editors the pickers open.
        "SelMedEse", "SelMedNoe", "SelInsEse", "SelInsNoe", "SelReaEse", "SelReaNoe", "SelPrePrs", "SelPrePrp", "SelPrg",
        "SelBqs", "SelRepSum", "SelRepPrs", "SelRepPrp", "SelRepPrg", "SelRepBqs", "SelGra", "OtrSelSum", "OtrSelPre",
        // The periodic reports to the upper level and the supervision.
        "BexImm", "BexCpt", "BexRps", "BexSup", "BexRepImm", "BexRepRps", "BexRepCpt", "OtrLisImm", "OtrLisRps", "OtrLisCpt",
        "BexRepImf", "BexRepCpf", "OtrLisImf", "OtrLisCpf", "BexRepRre", "DisRepRre", "UsoRepRre",
        "BexRepKar", "DisRepKar", "BexRepMed",
        "ProCon", "AlmRepSdo", "AlmCubMov", "OtrLisDoc", "UsoRepRaa",
        // The document lists, the viewers, the lots and the consumption chart.
        "OtrLisDis", "OtrLisPrc", "OtrLisVot", "OtrLisRre", "OtrLisLot", "OtrMov", "OtrRre", "OtrGra",
        // The programming and quotation: the request window, the print views and their lists.
        "AdqCot", "ProRepCon", "AdqRepCot", "OtrLisPgs", "OtrLisAdq",
        // The storage reports, the voucher print views and their list.
        "AlmRepIni", "AlmRepGmoEnt", "AlmRepGmoPos", "AlmRepGmoNeg", "AlmRepGmoCon", "AlmRepGcoEnt", "AlmRepGcoPos",
        "AlmRepGcoNeg", "AlmRepGcoCon", "AlmRepPmoEnt", "AlmRepPmoPos", "AlmRepPmoNeg", "AlmRepPmoCon", "AlmRepLot",
        "AlmRepCos", "AlmRepVid", "AlmRepDis", "AlmRepInv", "AlmRepPro", "AlmRepRec", "AlmRepRep", "AlmRepVen",
        "AlmRepEnt", "AlmRepPos", "AlmRepNeg", "DisRepNeg", "OtrLisAlm", "AlmGra",
        // The rational-use reports and graph.
        "UsoRepPdiPre", "UsoRepPdiDia", "UsoRepPdiSum", "UsoRepGatPac", "UsoRepGatPsr", "UsoRepGatDsr", "UsoRepGatPre",
        "UsoRepGatDia", "UsoRepGcoPac", "UsoRepGcoPsr", "UsoRepGcoDsr", "UsoRepPac", "UsoRepDia", "UsoRepPsr", "UsoRepDsr",
        "UsoRepRar", "UsoRepTra", "UsoGra",
        // The document lists.
        "OtrLisDis", "OtrLisPrc", "OtrLisVot",
        // The pickers and the register dialogs they open.
        "OtrLisCla", "OtrLisDia", "OtrLisDsr", "OtrLisOtr", "OtrLisPac", "OtrLisPre", "OtrLisPro", "OtrLisPsr",
        "OtrLisRec", "OtrLisRep", "OtrLisSel", "OtrSelBqs", "OtrRegDia", "OtrRegDsr", "OtrRegPac", "OtrRegPro",
        "OtrRegPsr", "OtrRegRec", "OtrRegRep",
        // Record maintenance.
        "AdmModUsu", "AdmModPac", "AdmModPsr", "AdmModDsr", "AdmModRep", "AdmModDia", "AdmModPrg", "AdmModPro",
        "AdmModRec", "AdmModSum", "AdmModLot", "AdmModRre", "AdmEliMov", "AdmEliDsv", "AdmEliDsf"};

    // The document windows, whose grids show their column titles (locked, empty) from the
    // opening on, as "&Nuevo" lays them out.
    const QStringList kTitulosAlAbrir = {
        "AlmEnt", "AlmPos", "AlmNeg", "DisDesNeg", "AlmIni", "UsoRrs", "UsoRrp", "UsoRrv", "DisDesRrs", "DisDesRrp",
        "DisDesRrv", "UsoPreLab", "UsoPreIma", "UsoPreSer", "UsoPrePro", "UsoPreTra", "AdmModPreLab", "AdmModPreIma",
        "AdmModPreSer", "AdmModPrePro", "AdmModPreTra", "DisDesFra", "DisDsf", "DisDsv", "DisRepSdo"};

    QTemporaryDir temporal_;
    QString carpeta_;
    QStringList problemas_;
    QFont fuentePrevia_;
    int guardadas_ = 0;
};

TEST_F(GaleriaVentanas, CadaVentanaRegistrada) {
    const QStringList claves = ClavesVentanas();
    ASSERT_FALSE(claves.isEmpty());
    DialogosFijos dichos(false);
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
        RevisarEnCamino(actual, d);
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
        PrepararLlamador(clave);
        std::unique_ptr<QWidget> prueba(CrearVentana(clave, &mdi, PeticionDe(clave)));
        if (!prueba && clave == QLatin1String("BexSup")) {
            AbrirSupervision(mdi);
            ++trabajo;
            continue;
        }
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
            Revisar(clave, *dialogo);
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
        const QSize alAbrir = sub->size();
        if (auto* nuevo = sub->findChild<QPushButton*>(QStringLiteral("CmdNuevo")); nuevo && nuevo->isEnabled()) {
            QTest::mouseClick(nuevo, Qt::LeftButton);
            QApplication::processEvents();
            if (!mdi.Area()->subWindowList().isEmpty()) {
                QMdiSubWindow* tras = mdi.Area()->subWindowList().first();
                Guardar(*tras, clave + QStringLiteral("_nuevo"));
                Revisar(clave + QStringLiteral(" (tras Nuevo)"), *tras, mdi);
                // The window opens at the size it works at: "&Nuevo" does not resize it
                // under the user's hand.
                if (tras == sub && tras->size() != alAbrir)
                    Anotar(clave, QStringLiteral("cambia de tamaño con «Nuevo»: %1x%2 → %3x%4")
                                      .arg(alAbrir.width()).arg(alAbrir.height())
                                      .arg(tras->width()).arg(tras->height()));
            }
        }
        ++trabajo;
        CerrarVentanas(mdi);
    }
    EscribirProblemas();
    EXPECT_EQ(trabajo + modales, claves.size());
    EXPECT_GE(guardadas_, claves.size() + 2);
}

// The document lists as their callers' "&Nuevo" shows them, with some documents to list
// (on the facility of the first picture they open empty and locked); the kits and sources
// are the sample lists' own.
TEST_F(GaleriaVentanas, ListasDeDocumentosConDocumentos) {
    DialogosFijos dichos(false);
    Conexion& db = Db();
    db.EjecutarScript(QStringLiteral(
        "INSERT INTO TblRepresentantes (RepId, RepNom, RepApe, RepApm, RepIde, RepSts, RepAct) "
        "VALUES (1, 'JUAN CARLOS', 'FERNANDEZ', 'QUISPE', '1111', 1, 1), (2, 'MARIA', 'LUNA', 'CHOQUE', '2222', 1, 1);"
        "INSERT INTO TblBotiquin (BotId, BqsId, RepId, ObsId) VALUES (1, 1, 1, 0), (2, 2, 2, 0);"
        "INSERT INTO TblMovimientoBot (MvbId, MvsId, SelId, FinId, PrgId, BqsId, BotId, PosId, SalId, NegId, MvbBot, MvbPos, "
        "MvbSal, MvbNeg, MvbFch, LotId) VALUES (1, 11, 1, 1, 0, 1, 1, 0, 0, 0, 5, 0, 0, 0, '2026-03-02', 0), "
        "(2, 11, 1, 1, 0, 2, 2, 0, 0, 0, 5, 0, 0, 0, '2026-03-15', 0);"
        "INSERT INTO TblDistribuciones (DisId, FinId, PrgId, BqsId, RepId, DisRev, DisFch, DisObs) VALUES "
        "(1, 1, 0, 2, 2, '2026-09-01', '2026-03-01', 'REVISAR LOS SALDOS'), (2, 2, 0, 1, 1, '2026-10-01', '2026-04-01', '0');"
        "INSERT INTO TblSalidas (SalId, SalRre, SalNro, SalTip, FinId, PrgId, BqsId, RepId, SalDoc, ObsId, SalFch) VALUES "
        "(1, 5, 1, 3, 1, 0, 1, 1, 'C-0001', 0, '2026-03-03'), (2, 6, 1, 4, 1, 0, 0, 2, 'LAB-2026-0001', 0, '2026-03-04'), "
        "(3, 6, 2, 4, 2, 0, 0, 1, 'LAB-2026-0002', 0, '2026-04-10'), (4, 9, 1, 7, 3, 0, 0, 1, 'TRA-0001', 0, '2026-04-11');"
        "INSERT INTO TblPrestacion (PreId, PreCod, PreNom, FinId, PrgId, PreCla, PreAct) VALUES "
        "(901, 'L901', 'HEMOGRAMA COMPLETO', 1, 0, 0, 1), (902, 'L902', 'GLUCEMIA EN AYUNAS', 1, 0, 0, 1);"
        "INSERT INTO TblPrestaciones (PreCod, PreTip, FinId, PrgId, PreNom, PreCos, PreSts, PreSbs) VALUES "
        "('L901', 1, 1, 0, 'HEMOGRAMA COMPLETO', '35', 2, 1), ('L902', 1, 1, 0, 'GLUCEMIA EN AYUNAS', '0', 2, 0);"
        "INSERT INTO TblRelSalPre (SalId, PreId, RelNue, RelRep, RelNro, RelCos) VALUES "
        "(2, 901, 1, 0, 3, '0'), (2, 902, 1, 0, 1, '20.50');"));
    CerrarConexion();
    {
        const QString ruta = RutaPrograma(ArchivoPrescripcion);
        CrearArchivoIntercambio(ruta, TipoArchivo::Prescripcion);
        Conexion p(ruta);
        p.EjecutarScript(QStringLiteral(
            "INSERT INTO TblReceta (RecId, RecTip, FinId, PrgSgs, RecNro, RecAte, RecAlt, PsrIde) VALUES "
            "(1, 1, 1, '0', 'RX-000123', '2026-04-02', '2026-04-02', '1'), (2, 2, 1, '0', 'RX-000124', '2026-04-03', "
            "'2026-04-05', '1');"
            "INSERT INTO TblPacientes (RecId, PacOtr, PacNom, PacApe, PacApm, PacSex, PacIde, PacExp, PacDom, PacFch, PacCom, "
            "Nidex, CodMuOr, CodEsOr, CodEnt, PacNac) VALUES (1, 'HC-4521', 'ROSA MARIA', 'QUISPE', 'MAMANI', 'F', '0', '2', "
            "'AV. SOL', '1980-03-05', '0', 0, '0', '0', 0, 0), (2, '0', 'JOSE LUIS', 'FERNANDEZ', 'CHOQUE', 'M', '0', '2', "
            "'AV. LUNA', '1975-07-21', '0', 0, '0', '0', 0, 0);"));
    }
    FrmMdi mdi;
    AplicarRestriccion();
    mdi.show();
    QApplication::processEvents();
    QString actual;
    int listas = 0;
    FijarGanchoModal([&](QDialog& d) {
        d.show();
        QApplication::processEvents();
        const QString nombre = actual + QStringLiteral("__") + d.objectName() + QStringLiteral("_documentos");
        EXPECT_TRUE(d.findChild<QWidget*>(QStringLiteral("VfxLis"))->isEnabled()) << nombre.toStdString();
        Guardar(d, nombre);
        RevisarEnCamino(actual + QStringLiteral(", con documentos"), d);
        ++listas;
        // The services print view is pictured with the first laboratory document and its lines.
        auto* lista = d.findChild<Grilla*>(QStringLiteral("VfxLis"));
        auto* aceptar = d.findChild<QPushButton*>(QStringLiteral("CmdAceptar"));
        if (actual == QStringLiteral("UsoRepPreLab") && lista && aceptar && lista->Rows() > 2) {
            lista->setFocus();
            lista->SetRow(2);
            QTest::mouseClick(aceptar, Qt::LeftButton);
            return static_cast<int>(QDialog::Accepted);
        }
        return static_cast<int>(QDialog::Rejected);
    });
    for (const char* clave : {"UsoRepPreLab", "AdmModPreTra", "DisRepDsv", "DisRepDsf", "DisRepFra", "UsoRrs"}) {
        SCOPED_TRACE(clave);
        actual = QString::fromLatin1(clave);
        VentanaActual = actual;
        AplicarRestriccion();
        ASSERT_TRUE(mdi.AbrirVentana(actual));
        QApplication::processEvents();
        QMdiSubWindow* sub = mdi.Area()->subWindowList().value(0);
        ASSERT_NE(sub, nullptr);
        if (auto* nuevo = sub->findChild<QPushButton*>(QStringLiteral("CmdNuevo"))) QTest::mouseClick(nuevo, Qt::LeftButton);
        QApplication::processEvents();
        if (actual == QStringLiteral("UsoRepPreLab")) {
            EXPECT_GT(sub->findChild<Grilla*>(QStringLiteral("VfxRep"))->Rows(), 1);
            Guardar(*sub, actual + QStringLiteral("_documento"));
            Revisar(actual + QStringLiteral(" (con un documento)"), *sub, mdi);
        }
        CerrarVentanas(mdi);
    }
    EXPECT_EQ(listas, 6);
    EscribirProblemas();
}

} // namespace
} // namespace pluva::prueba
