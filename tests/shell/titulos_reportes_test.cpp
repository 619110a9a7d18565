// Every report key of the query writer and the grid writer printed as a user prints it, on a
// facility filled with rows: the window opened by its key from the program's registry, its
// pop-up menus (the program's own) answered by item, its saved-documents list answered with
// its first row, "&Imprimir". The print preview's workbook and the .xlsx saved from it show
// only titles a user may read above the data, and no column of ids.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <functional>
#include <set>

#include "core/conexion.h"
#include "core/contexto.h"
#include "core/menus_emergentes.h"
#include "dispensing/servicios.h"
#include "planning/cotizacion.h"
#include "planning/programacion.h"
#include "platform/grilla.h"
#include "platform/libro.h"
#include "platform/selector_fecha.h"
#include "reports/disenos.h"
#include "reports/escritor.h"
#include "reports/lector_xlsx.h"
#include "shell/inicio.h"
#include "support/generador.h"
#include "support/generador_documentos.h"
#include "support/titulos_reporte.h"
#include "support/ventana_prueba.h"
#include "ui/receptores.h"

namespace pluva::prueba {
namespace {

// How a report key is printed.
struct Impresion {
    QString clave;               // the report key
    bool grilla = false;         // through the grid writer (else the query writer)
    QString ventana;             // the window opened by its key
    QStringList menus;           // the items chosen in the pop-ups (objectNames), in any order
    std::function<void()> pasos; // what the user does between "&Nuevo" and "&Imprimir"
    QString rejilla;             // the grid printed (the grid writer), by objectName
    bool nuevo = true;           // "&Nuevo" first
    QString sinVentana;          // no window prints the key: why
};

class TitulosReportes : public VentanaPrueba {
protected:
    void SetUp() override {
        VentanaPrueba::SetUp();
        OpcionesGenerador o;
        o.suministros = 24;
        o.lotesPorSuministro = 2;
        o.movimientos = 1500;
        o.anioInicial = 2025;
        o.anios = 2;
        o.programas = 2;
        o.botiquines = 2;
        o.movimientosBotiquin = 200;
        GenerarEstablecimiento(Db(), o);
        OpcionesDocumentos d;
        d.proveedores = 4;
        d.receptores = 3;
        d.representantes = 4;
        d.pacientes = 30;
        d.prestaciones = 6;
        d.diagnosticos = 6;
        GenerarDocumentos(Db(), d);
        // The prescribers and dispensers who attended the outflow documents.
        Db().Ejecutar(QStringLiteral("INSERT OR IGNORE INTO TblDepartamentos (DepCod, DepNom, DepSgs) VALUES ('2', 'LA PAZ', 'LP')"));
        Db().Ejecutar(QStringLiteral("INSERT OR IGNORE INTO TblProfesiones (PrfId, PrfNom) VALUES (1, 'MEDICO')"));
        Db().Ejecutar(QStringLiteral("INSERT OR IGNORE INTO TblCargos (CarId, CarNom) VALUES (1, 'PERSONAL')"));
        for (const char* tabla : {"Psr", "Dsr"})
            for (int k = 1; k <= 2; ++k)
                Db().Ejecutar(QStringLiteral("INSERT INTO Tbl%1 (%2Id, %2Nom, %2Ape, %2Apm, %2Ide, DepCod, %2Cel, %2Cor, "
                                             "PrfId, CarId, %2Sts, %2Act) VALUES (?, ?, 'QUISPE', 'MAMANI', ?, '2', "
                                             "'70000000', '0', 1, 1, 1, 1)")
                                  .arg(QLatin1String(tabla) == QLatin1String("Psr") ? QStringLiteral("Prescriptores")
                                                                                     : QStringLiteral("Dispensadores"),
                                       QLatin1String(tabla)),
                              {k, QStringLiteral("PERSONA %1").arg(k), QString::number(100000 + k)});
        Db().Ejecutar(QStringLiteral("UPDATE TblSalidas SET PsrId = SalId % 2 + 1, DsrId = SalId % 2 + 1 WHERE SalId > 0"));
        GuardarPlanificacion();
        GuardarServicios();
        GestionActual = 2026;
        UsuarioActual = 1;
        RestriccionActual = 10;
        CerrarConexion();

        PrepararPrograma();
        // The program's pop-ups: the item the row names is chosen, any other menu dismissed.
        FijarGanchoMenu([this](QMenu& m) {
            for (const QString& item : respuestas)
                if (QAction* a = m.findChild<QAction*>(item); a && a->isEnabled()) {
                    a->trigger();
                    return;
                }
            menusSinRespuesta << m.objectName();
        });
        // A saved-documents list or picker: its first row.
        AlMostrarModal([](QDialog& d) {
            Activar(d);
            auto* g = d.findChild<Grilla*>(QStringLiteral("VfxLis"));
            if (!g) g = d.findChild<Grilla*>();
            if (g && g->Rows() > 1) {
                g->setFocus();
                g->SetRow(1);
                if (auto* b = d.findChild<QPushButton*>(QStringLiteral("CmdAceptar"))) QTest::mouseClick(b, Qt::LeftButton);
            } else if (auto* b = d.findChild<QPushButton*>(QStringLiteral("CmdCancelar"))) {
                QTest::mouseClick(b, Qt::LeftButton);
            }
            return d.result();
        });
    }
    void TearDown() override {
        FijarGanchoMenu({});
        FijarMenusEmergentes(nullptr);
        VentanaPrueba::TearDown();
    }

    // A programming of needs and a request for quotation, saved as their windows save them.
    void GuardarPlanificacion() {
        ProgramacionNueva p;
        p.periodo = QStringLiteral("enero - diciembre, 2025");
        p.clasificacion = QStringLiteral("0");
        p.fecha = QDate(2026, 12, 14);
        for (int s = 1; s <= 3; ++s) {
            LineaProgramada l;
            l.linea.selId = s;
            l.linea.costo = QStringLiteral("2.00");
            l.linea.cpm = 10;
            l.linea.total = 120;
            p.lineas.push_back(l);
        }
        GuardarProgramacion(Db(), p);
        CotizacionNueva c;
        c.finId = 1;
        c.tipo = QStringLiteral("Trimestral");
        c.lista = QStringLiteral("Lista (CPT)");
        c.clasificacion = QStringLiteral("0");
        c.fecha = QDate(2026, 12, 14);
        c.lineas = {{1, QStringLiteral("10"), QStringLiteral("2")}, {2, QStringLiteral("5"), QStringLiteral("1.5")}};
        GuardarCotizacion(Db(), c);
    }

    // A document of each kind of complementary service, and an emergency transfer.
    void GuardarServicios() {
        const int preId = Db().Escalar(QStringLiteral("SELECT MIN(PreId) FROM TblPrestacion WHERE PreId > 0")).toInt();
        const int diaId = Db().Escalar(QStringLiteral("SELECT MIN(DiaId) FROM TblDiagnosticos WHERE DiaId > 0")).toInt();
        const int pacId = Db().Escalar(QStringLiteral("SELECT MIN(PacId) FROM TblPacientes WHERE PacId > 0")).toInt();
        int n = 900;
        for (const char* clave : {"UsoPreLab", "UsoPreIma", "UsoPreSer", "UsoPrePro", "UsoPreTra"}) {
            DocumentoServicio d;
            d.clave = QString::fromLatin1(clave);
            d.documento = QString::number(++n);
            d.finId = 1;
            d.repId = 1;
            d.fecha = QDate(2026, 12, 1);
            LineaServicio l;
            l.id = preId;
            l.cantidad = QStringLiteral("2");
            l.unitario = QStringLiteral("12.5");
            l.total = QStringLiteral("25.00");
            if (d.clave.endsWith(QLatin1String("Tra"))) {
                d.prestaciones = false;
                d.pacId = pacId;
                d.anios = 30;
                l.id = diaId;
                l.cantidad = QStringLiteral("1");
                l.unitario = l.total = QStringLiteral("100");
            }
            d.lineas = {l};
            EXPECT_TRUE(GuardarServicio(Db(), d).guardado.guardado) << clave;
        }
    }

    void ElegirCombo(const char* nombre, int indice) {
        auto* c = Control<QComboBox>(nombre);
        ASSERT_NE(c, nullptr) << nombre;
        ASSERT_LT(indice, c->count()) << nombre;
        c->setCurrentIndex(indice < 0 ? c->count() + indice : indice);
        Q_EMIT c->activated(c->currentIndex());
    }
    void Periodo(const QDate& desde, const QDate& hasta) {
        Control<SelectorFecha>("DtpIni")->FijarFecha(desde);
        Control<SelectorFecha>("DtpFin")->FijarFecha(hasta);
    }
    void Marcar(const char* casilla) {
        auto* c = Control<QCheckBox>(casilla);
        ASSERT_NE(c, nullptr) << casilla;
        if (!c->isChecked()) c->click();
    }
    std::function<void()> Generar(std::function<void()> antes = {}) {
        return [this, antes] {
            if (antes) antes();
            Pulsar("CmdGenerar");
        };
    }

    // Every key, how it is printed.
    std::vector<Impresion> Tabla();

    // Prints one row; its workbook and its saved .xlsx checked.
    void Comprobar(const Impresion& i);
    void ComprobarSinVentana(const Impresion& i);

    QStringList respuestas;
    QStringList menusSinRespuesta;
};

Impresion Q(const char* clave, const char* ventana, QStringList menus = {}, std::function<void()> pasos = {}) {
    Impresion i;
    i.clave = QString::fromLatin1(clave);
    i.ventana = QString::fromLatin1(ventana);
    i.menus = std::move(menus);
    i.pasos = std::move(pasos);
    return i;
}

Impresion G(const char* clave, const char* ventana, const char* rejilla, QStringList menus = {},
            std::function<void()> pasos = {}) {
    Impresion i = Q(clave, ventana, std::move(menus), std::move(pasos));
    i.grilla = true;
    i.rejilla = QString::fromLatin1(rejilla);
    return i;
}

Impresion SinVentana(const char* clave, bool grilla, const char* porque) {
    Impresion i;
    i.clave = QString::fromLatin1(clave);
    i.grilla = grilla;
    i.sinVentana = QString::fromUtf8(porque);
    return i;
}

std::vector<Impresion> TitulosReportes::Tabla() {
    const QDate inicio(2026, 1, 1), fin(2026, 12, 14);
    auto periodo = [=, this] { Periodo(inicio, fin); };
    const QStringList todas = {QStringLiteral("MnuFueFu4")};
    std::vector<Impresion> t = {
        // ---- selection
        SinVentana("SelRep", false, "its header cells are those of the supply lists' layouts"),
        SinVentana("SelRepRel", false, "its header cells are those of the related services' layouts"),
        Q("SelRepSum", "SelRepSum", {"MnuNoeSum"}),
        Q("SelRepMed", "SelRepSum", {"MnuNoeMed"}),
        Q("SelRepIns", "SelRepSum", {"MnuNoeIns"}),
        Q("SelRepRea", "SelRepSum", {"MnuNoeRea"}),
        Q("SelRepPre", "SelRepPrs", {"MnuPreLis"}),
        Q("SelRepPreRel", "SelRepPrs", {"MnuPrePre"}),
        Q("SelRepPrp", "SelRepPrp", {"MnuPrgP01", "MnuPreLip"}),
        Q("SelRepPrpRel", "SelRepPrp", {"MnuPrgP01", "MnuPrePrp"}),
        Q("SelRepPrg", "SelRepPrg"),
        Q("SelRepBqs", "SelRepBqs"),
        // ---- planning
        Q("ProRepCon", "ProRepCon"),
        Q("AdqRepCot", "AdqRepCot", {"MnuSolCot"}),
        Q("AdqRepCom", "AdqRepCot", {"MnuSolCom"}),
        // ---- storage documents and reports
        Q("AlmRepEnt", "AlmRepEnt"),
        Q("AlmRepPos", "AlmRepPos"),
        Q("AlmRepNeg", "AlmRepNeg"),
        Q("AlmRepIni", "AlmRepIni"),
        Q("AlmRepGmo", "AlmRepGmoEnt", todas),
        Q("AlmRepGmo", "AlmRepGmoPos", todas),
        Q("AlmRepGmo", "AlmRepGmoNeg", todas),
        Q("AlmRepGmo", "AlmRepGmoCon", todas),
        Q("AlmRepGco", "AlmRepGcoEnt", todas),
        Q("AlmRepGco", "AlmRepGcoCon", todas),
        Q("AlmRepPmo", "AlmRepPmoEnt", todas, periodo),
        Q("AlmRepPmo", "AlmRepPmoCon", todas, periodo),
        Q("AlmRepSdo", "AlmRepSdo"),
        Q("AlmRepLot", "AlmRepLot"),
        Q("AlmRepCos", "AlmRepCos", {"MnuCosLot"}),
        Q("AlmRepCos", "AlmRepCos", {"MnuCosPro"}),
        Q("AlmRepCos", "AlmRepCos", {"MnuCosVal"}),
        Q("AlmRepCos", "AlmRepCos", {"MnuCosVen"}),
        Q("AlmRepInv", "AlmRepInv"),
        Q("AlmRepInvVal", "AlmRepInv", {}, [this] {
            auto* c = Control<QComboBox>("CboCol");
            const int i = c->findText(QStringLiteral("Valorizado"));
            ASSERT_GE(i, 0);
            ElegirCombo("CboCol", i);
        }),
        Q("AlmRepVen", "AlmRepVen", {}, Generar()),
        Q("AlmRepPro", "AlmRepPro", {"MnuProLis"}),
        Q("AlmRepPro", "AlmRepPro", {"MnuProEnt"}),
        Q("AlmRepPro", "AlmRepPro", {"MnuProPos"}),
        Q("AlmRepRec", "AlmRepRec", {"MnuRecLis"}),
        Q("AlmRepRec", "AlmRepRec", {"MnuRecNeg"}),
        Q("AlmRepRep", "AlmRepRep", {"MnuRepLis"}),
        Q("AlmRepRep", "AlmRepRep", {"MnuRepEnt"}),
        Q("AlmRepRep", "AlmRepRep", {"MnuRepPos"}),
        Q("AlmRepRep", "AlmRepRep", {"MnuRepNeg"}),
        G("AlmRepSdo", "AlmRepSdo", "VfxRep", {}, [this] {
            auto* c = Control<QComboBox>("CboCol");
            ElegirCombo("CboCol", c->findText(QStringLiteral("F. / Reposición")));
            ElegirCombo("CboBus", 0);
        }),
        G("AlmRepVid", "AlmRepVid", "VfxRep"),
        G("AlmRepDis", "AlmRepDis", "VfxRep"),
        G("AlmGraUso", "AlmGra", "VfxGra", {"MnuOpcNr1", "MnuImpDat"}),
        G("AlmGraTus", "AlmGra", "VfxGra", {"MnuOpcNr2", "MnuImpDat"}),
        G("AlmGraLot", "AlmGra", "VfxGra", {"MnuOpcNr3", "MnuImpDat"}),
        // ---- kits
        Q("DisRepDsv", "DisRepDsv"),
        Q("DisRepDsf", "DisRepDsf"),
        Q("DisRepFra", "DisRepFra"),
        Q("DisRepSdo", "DisRepSdo"),
        // ---- rational use
        Q("UsoRepTra", "UsoRepTra", {}, Generar([this, periodo] {
              ElegirCombo("CboTip", 0);
              ElegirCombo("CboFin", 3);
              ElegirCombo("CboDsr", -1);
              ElegirCombo("CboPsr", -1);
              auto* c = Control<QComboBox>("CboCon");
              ElegirCombo("CboCon", c->findText(QStringLiteral("R/R-Servicios")));
              periodo();
          })),
        Q("UsoRepPdi", "UsoRepPdiPre", {"MnuFueFu1"}),
        Q("UsoRepPdi", "UsoRepPdiDia", {"MnuFueFu2"}),
        Q("UsoRepPdi", "UsoRepPdiSum", {"MnuFueFu1"}),
        Q("UsoRepGes", "UsoRepGatPac", {"MnuFueFu1"}),
        Q("UsoRepGes", "UsoRepGatPsr", {"MnuFueFu1"}),
        Q("UsoRepGes", "UsoRepGatDsr", {"MnuFueFu1"}),
        Q("UsoRepGes", "UsoRepGatPre", {"MnuFueFu1"}),
        Q("UsoRepGes", "UsoRepGatDia", {"MnuFueFu2"}),
        Q("UsoRepGes", "UsoRepGcoPac", {"MnuFueFu1"}),
        Q("UsoRepGes", "UsoRepGcoPsr", {"MnuFueFu1"}),
        Q("UsoRepGes", "UsoRepGcoDsr", {"MnuFueFu1"}),
        Q("UsoRepPac", "UsoRepPac"),
        Q("UsoRepDia", "UsoRepDia"),
        Q("UsoRepPsr", "UsoRepPsr"),
        Q("UsoRepDsr", "UsoRepDsr"),
        G("UsoGraUso", "UsoGra", "VfxGra", {"MnuOpcNr1", "MnuImpDat"}),
        G("UsoRepRaa", "UsoRepRaa", "VfxRaa", {}, Generar([this, periodo] {
              ElegirCombo("CboFin", 3);
              ElegirCombo("CboTip", 5);
              periodo();
          })),
        G("UsoRepRaaSum", "UsoRepRaa", "VfxRaa", {}, Generar([this, periodo] {
              ElegirCombo("CboFin", 3);
              ElegirCombo("CboTip", 5);
              Marcar("ChkSum");
              periodo();
          })),
        G("UsoRepRar", "UsoRepRar", "VfxRar", {}, Generar([this, periodo] {
              ElegirCombo("CboFin", 3);
              ElegirCombo("CboPsr", -1);
              periodo();
          })),
        G("UsoRepRarSum", "UsoRepRar", "VfxRar", {}, Generar([this, periodo] {
              ElegirCombo("CboFin", 3);
              ElegirCombo("CboPsr", -1);
              Marcar("ChkSum");
              periodo();
          })),
        G("UsoRepPre", "UsoRepPreSer", "VfxRep"),
        G("UsoRepPre", "UsoRepPreLab", "VfxRep"),
        G("UsoRepPre", "UsoRepPreIma", "VfxRep"),
        G("UsoRepPre", "UsoRepPrePro", "VfxRep"),
        G("UsoRepPreTra", "UsoRepPreTra", "VfxRep"),
        // ---- upper reports
        Q("BexRepKar", "BexRepKar"),
        Q("DisRepKar", "DisRepKar"),
        Q("BexRepImm", "BexRepImm"),
        Q("BexRepCpt", "BexRepCpt"),
        SinVentana("BexRepKal", false, "no window prints this kardex layout"),
        Q("BexRepImf", "BexRepImf", {"MnuFueFu1"}),
        Q("BexRepImfVal", "BexRepImf", {"MnuFueFu1"}, [this] { Marcar("ChkOpt"); }),
        Q("BexRepCpf", "BexRepCpf", {"MnuFueFu1"}),
        Q("BexRepCpfVal", "BexRepCpf", {"MnuFueFu1"}, [this] { Marcar("ChkOpt"); }),
        G("BexRepRps", "BexRepRps", "VfxRep"),
        G("BexRepRpsVal", "BexRepRps", "VfxRep", {}, [this] { Marcar("ChkOpt"); }),
        G("BexRepMed", "BexRepMed", "VfxMed", {}, Generar([this] {
              ElegirCombo("CboFue", 3);
              ElegirCombo("CboSal", 0);
              ElegirCombo("CboMes", 2);
          })),
        G("AdmInd", "AdmInd", "VfxInd"),
        // ---- administration
        Q("AdmRepAdm", "AdmRepAdm"),
        Q("AdmRef", "AdmRefMed"),
        Q("AdmRef", "AdmRefIns"),
        Q("AdmRef", "AdmRefPrs", {"MnuPreLis"}),
        Q("AdmRef", "AdmRefDia"),
        Q("AdmRef", "AdmRefEst"),
        Q("AdmRef", "AdmRefMun"),
        Q("AdmRep", "AdmRepSum", {"MnuNoeSum"}),
        Q("AdmRep", "AdmRepSum", {"MnuNoeMed"}),
        Q("AdmRep", "AdmRepPrg"),
        Q("AdmRepGes", "AdmRepGes"),
        Q("AdmRepMod", "AdmRepMod"),
        Q("AdmRepSal", "AdmRepSal"),
        G("AdmAce", "AdmAce", "VfxAct"),
        G("SelGraSel", "SelGra", "VfxGra", {"MnuOpcNr1", "MnuImpDat"}),
        // The prescription/receipt printout: its attentions' grid block and its supplies' query block.
        Q("BexRepRre", "UsoRepRre"),
        Q("BexRepRre", "BexRepRre"),
        // F5 on any grid: its visible columns under the grid's titles.
        G("OtrRep", "AlmRepSdo", "VfxRep", {}, [this] { Tecla("VfxRep", Qt::Key_F5); }),
    };
    return t;
}

void TitulosReportes::Comprobar(const Impresion& i) {
    const bool recetario = i.clave == DisenoRecetario().clave;
    const DisenoReporte* diseno = recetario  ? &DisenoRecetario()
                                  : i.grilla ? BuscarDisenoGrilla(i.clave)
                                             : BuscarDisenoConsulta(i.clave);
    ASSERT_NE(diseno, nullptr);
    respuestas = i.menus;
    menusSinRespuesta.clear();
    const qsizetype antes = escritorio->vistasPrevias.size();
    // Every question on the way ("¿desea ver los … registros?", "¿desea exportar …?") is answered yes.
    dialogos->respuestas.clear();
    for (int k = 0; k < 6; ++k) dialogos->Si();
    auto& ventana = Abrir(i.ventana);
    if (auto* nuevo = ventana.findChild<QPushButton*>(QStringLiteral("CmdNuevo")); i.nuevo && nuevo && nuevo->isEnabled())
        Pulsar("CmdNuevo");
    if (i.pasos) i.pasos();
    const bool porF5 = i.clave == QLatin1String("OtrRep");
    if (!porF5) Pulsar("CmdImprimir");
    ASSERT_GT(escritorio->vistasPrevias.size(), antes)
        << "nothing printed; menus without answer: " << menusSinRespuesta.join(", ").toStdString()
        << "; last message: " << dialogos->Ultimo().toStdString();
    const auto libro = UltimoLibro();
    ASSERT_TRUE(libro);
    if (!porF5) {
        EXPECT_EQ(libro->Titulo(), diseno->titulo);
    }

    // The data printed: rows under the titles.
    const std::vector<TituloVisible> titulos = TitulosVisibles(*libro);
    bool conDatos = false;
    for (const TituloVisible& t : titulos) conDatos = conDatos || t.conDatos;
    EXPECT_TRUE(conDatos) << "no visible column with a title and data under it";

    // The .xlsx saved from the preview.
    const QString ruta = Ruta(QStringLiteral("libro_%1.xlsx").arg(i.clave));
    QFile::remove(ruta);
    dialogos->respuestas.clear();
    dialogos->Responder(ruta);
    ASSERT_TRUE(escritorio->guardar);
    escritorio->guardar();
    ASSERT_TRUE(QFile::exists(ruta)) << dialogos->Ultimo().toStdString();
    const HojaXlsx hoja = LeerHojaXlsx(ruta);

    QStringList defectos = DefectosTitulos(*libro, &hoja);
    if (!i.grilla) {
        const ConsultaEscrita consulta = UltimaConsultaEscrita();
        EXPECT_EQ(consulta.clave, i.clave);
        defectos << DefectosConsulta(consulta, *libro, &hoja);
    } else if (!porF5) {
        auto* grilla = ventana.findChild<Grilla*>(i.rejilla);
        ASSERT_NE(grilla, nullptr) << i.rejilla.toStdString();
        defectos << DefectosGrilla(*grilla, *diseno, *libro, &hoja);
    }
    EXPECT_TRUE(defectos.isEmpty()) << defectos.join("\n").toStdString();
    CerrarVentana();
}

// A key no window prints: a statement handed to it never shows its column names or ids.
void TitulosReportes::ComprobarSinVentana(const Impresion& i) {
    ASSERT_FALSE(i.grilla);
    const DisenoReporte* diseno = BuscarDisenoConsulta(i.clave);
    ASSERT_NE(diseno, nullptr);
    PeticionReporte p;
    p.sql = QStringLiteral("SELECT SelId, SelCod, SelNom FROM TblSeleccion WHERE SelId > 0 ORDER BY SelId LIMIT 3");
    p.plantilla = QStringLiteral("\\Reportes\\") + i.clave + QStringLiteral(".kvx");
    p.filaInicial = diseno->filaInicial;
    p.clave = i.clave;
    const Libro libro = LlenarReporteConsulta(Db(), p);
    CerrarConexion();
    QStringList defectos = DefectosTitulos(libro);
    ConsultaEscrita consulta = UltimaConsultaEscrita();
    consulta.sinTitulo.clear();  // hidden, as the writer does with columns it has no title for
    defectos << DefectosConsulta(consulta, libro);
    EXPECT_TRUE(defectos.isEmpty()) << defectos.join("\n").toStdString();
}

TEST_F(TitulosReportes, DISABLED_CadaClaveImpresaMuestraSoloTitulosYOcultaSusIds) {
    const std::vector<Impresion> tabla = Tabla();

    // Every key of both writers has its row.
    std::set<std::pair<bool, QString>> cubiertas;
    for (const Impresion& i : tabla) cubiertas.insert({i.grilla, i.clave});
    for (const DisenoReporte& d : DisenosConsulta())
        EXPECT_TRUE(cubiertas.count({false, d.clave})) << "query key without a row: " << d.clave.toStdString();
    for (const DisenoReporte& d : DisenosGrilla())
        EXPECT_TRUE(cubiertas.count({true, d.clave})) << "grid key without a row: " << d.clave.toStdString();

    for (const Impresion& i : tabla) {
        SCOPED_TRACE((i.clave + QStringLiteral(" ← ") + (i.ventana.isEmpty() ? i.sinVentana : i.ventana)).toStdString());
        if (!i.sinVentana.isEmpty()) {
            ComprobarSinVentana(i);
            continue;
        }
        Comprobar(i);
        if (Abierta()) CerrarVentana();
    }
}

} // namespace
} // namespace pluva::prueba
