// Every report key of the query writer and the grid writer printed as a user prints it, on a
// facility filled with rows: the window opened by its key from the program's registry, its
// pop-up menus (the program's own) answered by item, its saved-documents list answered with
// its first row, "&Imprimir". The print preview's workbook and the .xlsx saved from it show
// only titles a user may read above the data, and no column of ids.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <functional>
#include <set>
#include <tuple>

#include "admin/catalogos_locales.h"
#include "admin/saldos_control.h"
#include "admin/usuarios.h"
#include "catalog/registros_personas.h"
#include "catalog/seleccion.h"
#include "catalog/seleccion_servicios.h"
#include "core/basedatos.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "core/menus_emergentes.h"
#include "dispensing/consumo.h"
#include "dispensing/distribuciones.h"
#include "dispensing/servicios.h"
#include "domain/auditoria.h"
#include "domain/saldos.h"
#include "planning/cotizacion.h"
#include "planning/programacion.h"
#include "platform/grilla.h"
#include "platform/libro.h"
#include "platform/selector_fecha.h"
#include "reports/disenos.h"
#include "reports/escritor.h"
#include "reports/lector_xlsx.h"
#include "shell/inicio.h"
#include "storage/inventario.h"
#include "support/generador.h"
#include "support/generador_documentos.h"
#include "support/generador_planificacion.h"
#include "support/instalacion_muestras.h"
#include "support/muestras_actualizacion.h"
#include "support/rechazos_prueba.h"
#include "support/titulos_reporte.h"
#include "support/ventana_prueba.h"
#include "ui/receptores.h"
#include "upper_reports/repes.h"

namespace pluva::prueba {
namespace {

// The password stored for the session user in SetUp and typed into the TxtCon box by the
// modal-dialog hook. Both uses read this one constant, so they always match.
const QString kClave = QStringLiteral("CLAVE");

// How a report key is printed.
struct Impresion {
    QString clave;               // the report key
    bool grilla = false;         // through the grid writer (else the query writer)
    QString ventana;             // the window opened by its key
    // The pop-up hook searches each menu for every name listed here and triggers the first enabled
    // one it finds. The order of the list therefore does not matter, but one item per menu is
    // enough.
    QStringList menus;           // the items chosen in the pop-ups (objectNames), in any order
    // Runs after "&Nuevo" has been pressed, when it was pressed. Comprobar then presses
    // "&Imprimir" unless the key is OtrRep.
    std::function<void()> pasos; // what the user does between "&Nuevo" and "&Imprimir"
    QString rejilla;             // the grid printed (the grid writer), by objectName
    bool nuevo = true;           // "&Nuevo" first
    // A non-empty reason sends the row to ComprobarSinVentana. That path opens no window and fills
    // the layout from a fixed statement.
    QString sinVentana;          // no window prints the key: why
    // The statement's id columns that are the records' own codes: the grid shows them under
    // "Código" (the user searches by them), and so does the print.
    QStringList codigos;
    // Compared with the trimmed text of every cell of the picker's grid. An empty value keeps the
    // first data row.
    QString elegida;             // the picker's row with this code (else its first row)
};

// Fills a facility with generated and sample data, then installs hooks that answer the program's
// pop-up menus and modal dialogs. Each Impresion row can then be printed without a person at the
// keyboard.
class TitulosReportes : public VentanaPrueba {
protected:
    // The order matters: the sample lists and generated documents must exist before the Guardar*
    // helpers look up their ids, codes and lots. The session globals must be set before
    // PrepararPrograma.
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
        // The official lists, as a facility installs them before its first documents.
        InstalarMuestras(Db(), Ruta(QStringLiteral("muestras")), true);
        OpcionesDocumentos d;
        d.proveedores = 4;
        d.receptores = 3;
        d.representantes = 4;
        d.pacientes = 30;
        d.prestaciones = 6;
        d.diagnosticos = 6;
        GenerarDocumentos(Db(), d);
        // The prescribers and dispensers who attended the outflow documents, and the
        // representatives of the store's list, registered as their dialogs register them.
        for (const FamiliaPersona f : {FamiliaPersona::Prescriptor, FamiliaPersona::Dispensador,
                                       FamiliaPersona::Representante})
            for (int k = 1; k <= 2; ++k) {
                RegistroPersona r;
                r.nombres = QStringLiteral("PERSONA %1").arg(k);
                r.paterno = QStringLiteral("QUISPE");
                r.materno = QStringLiteral("MAMANI");
                // Keeps the document numbers of the three families apart: the family's enum value
                // plus one, times 100000, plus k. For example, a family with value 1 and k = 2
                // gives 200002.
                r.documento = QString::number(100000 * (static_cast<int>(f) + 1) + k);
                r.departamento = QStringLiteral("2");
                r.celular = QStringLiteral("70000000");
                r.correo = QStringLiteral("0");
                r.profesion = 1;
                r.cargo = 1;
                r.estado = 1;
                GuardarPersona(Db(), f, r);
            }
        // The session's user, registered as the users' register does.
        DatosUsuario u;
        u.nombres = QStringLiteral("ANA");
        u.apellidoPaterno = QStringLiteral("PEREZ");
        u.apellidoMaterno = QStringLiteral("ROJAS");
        u.documento = QStringLiteral("4455667");
        u.departamento = QStringLiteral("2");
        u.profesion = 2;
        u.cargo = 2;
        u.celular = QStringLiteral("70000001");
        u.correo = QStringLiteral("0");
        u.usuario = QStringLiteral("ANA");
        u.clave = kClave;
        // The new user's id is kept so that UsuarioActual can point at it further down.
        const int usuario = GuardarUsuario(Db(), u).usuId;
        // Spreads the outflow documents over prescriber and dispenser ids 1 and 2. For example,
        // SalId 7 gives 7 % 2 + 1 = 2, and SalId 8 gives 1.
        Db().Ejecutar(QStringLiteral("UPDATE TblSalidas SET PsrId = SalId % 2 + 1, DsrId = SalId % 2 + 1 WHERE SalId > 0"));
        // GuardarDocumentosBotiquin also fills codigoMovido, which Tabla reads for the kardex
        // rows. Tabla must therefore run only after SetUp.
        GuardarPlanificacion();
        GuardarServicios();
        GuardarSeleccion();
        GuardarDocumentosBotiquin();
        GuardarReportesYControles();
        GestionActual = 2026;
        UsuarioActual = usuario;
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
        // The password asked before a repair: the user's. A saved-documents list or picker:
        // the row of the code the case chose, else its first row.
        AlMostrarModal([this](QDialog& d) {
            Activar(d);
            if (auto* clave = d.findChild<QLineEdit*>(QStringLiteral("TxtCon"))) {
                clave->setText(kClave);
                QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("CmdAceptar")), Qt::LeftButton);
                return d.result();
            }
            // Looks first for the grid named VfxLis and otherwise takes any Grilla in the dialog.
            auto* g = d.findChild<Grilla*>(QStringLiteral("VfxLis"));
            if (!g) g = d.findChild<Grilla*>();
            // Row 0 holds the titles, so a grid with only one row has no data and the dialog is
            // cancelled instead.
            if (g && g->Rows() > 1) {
                int fila = 1;
                // The scan does not stop at a match, so the last matching row wins. When elegida
                // is empty the loop never runs and row 1 is kept.
                for (int f = 1; !elegida.isEmpty() && f < g->Rows(); ++f)
                    for (int c = 0; c < g->Cols(); ++c)
                        if (g->TextMatrix(f, c).trimmed() == elegida) fila = f;
                g->setFocus();
                g->SetRow(fila);
                if (auto* b = d.findChild<QPushButton*>(QStringLiteral("CmdAceptar"))) QTest::mouseClick(b, Qt::LeftButton);
            } else if (auto* b = d.findChild<QPushButton*>(QStringLiteral("CmdCancelar"))) {
                QTest::mouseClick(b, Qt::LeftButton);
            }
            return d.result();
        });
    }
    // The hooks are reset before the base teardown, so that no lambda holding this is left
    // installed after the fixture is gone.
    void TearDown() override {
        FijarGanchoMenu({});
        FijarMenusEmergentes(nullptr);
        VentanaPrueba::TearDown();
    }

    // A programming of needs and a request for quotation, saved as their windows save them.
    void GuardarPlanificacion() {
        const ProgramacionNueva p = ProgramacionPrueba(0, QStringLiteral("enero - diciembre, 2025"), 3);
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
        // Each MIN(...) with an id > 0 condition picks the smallest positive id and skips any row
        // stored with id 0.
        const int preId = Db().Escalar(QStringLiteral("SELECT MIN(PreId) FROM TblPrestacion WHERE PreId > 0")).toInt();
        const int diaId = Db().Escalar(QStringLiteral("SELECT MIN(DiaId) FROM TblDiagnosticos WHERE DiaId > 0")).toInt();
        const int pacId = Db().Escalar(QStringLiteral("SELECT MIN(PacId) FROM TblPacientes WHERE PacId > 0")).toInt();
        // Pre-incremented inside the loop, so the five documents get the numbers 901 to 905.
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
            // The transfer key (UsoPreTra) carries a patient and an age. Its single line names a
            // diagnosis instead of a service, with quantity 1 at 100.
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

    // Services of source 1 and of the sample's programme chosen from the official lists with
    // their related supplies, a supply of the list counted in the initial inventory, a local
    // non-essential medicine and a local programme.
    void GuardarSeleccion() {
        // Each tuple gives a code, its source and its programme. S101 and S103 use source 1 with
        // programme 0, and P2101 uses source 2 under the sample's programme. Each name is read
        // from the installed list by its code.
        for (const auto& [codigo, fuente, programa] : {std::tuple{"S101", 1, 0}, std::tuple{"S103", 1, 0},
                                                       std::tuple{"P2101", 2, muestras::ProgramaMuestra}}) {
            const QString nombre =
                Db().Escalar(QStringLiteral("SELECT PreNom FROM TblPrestaciones WHERE PreCod = ?"), {codigo}).toString();
            AgregarServicio(Db(), QString::fromLatin1(codigo), nombre, fuente, programa, true, false);
        }
        // Takes the first medicine, by code, that is not yet in the selection, so that
        // AgregarSuministro adds a new supply. The assert fails if every medicine is already
        // selected.
        Consulta q = Db().Consultar(QStringLiteral("SELECT MedCod, MedNom, MedFof, MedCon FROM TblMedicamentos "
                                                   "WHERE MedCod NOT IN (SELECT SelCod FROM TblSeleccion) ORDER BY MedCod"));
        ASSERT_TRUE(q.Siguiente());
        const FilaSuministro medicamento{q.Texto(0), q.Texto(1), q.Texto(2), q.Texto(3)};
        AgregarSuministro(Db(), 1, medicamento, false);
        InventarioInicial inventario;
        // The new supply's selection id is read back by its code, because the inventory needs it.
        inventario.selId =
            Db().Escalar(QStringLiteral("SELECT SelId FROM TblSeleccion WHERE SelCod = ?"), {medicamento.codigo}).toInt();
        inventario.fecha = QDate(2026, 12, 2);
        inventario.filas = {{12, 1, 0, QStringLiteral("INI-1"), QStringLiteral("SI"), QStringLiteral("NO"),
                             QDate(2028, 6, 30), QStringLiteral("2.5")}};
        // The helper's messages are shown through Mostrando, and the last one is printed if saving
        // fails.
        ASSERT_TRUE(Mostrando([&] { return GuardarInventarioInicial(Db(), inventario); }).guardado)
            << dialogos->Ultimo().toStdString();
        GuardarNoEsencial(Db(), 4, QStringLiteral("ASPIRINA"), QStringLiteral("TAB"), QStringLiteral("1 G"));
        GuardarProgramaLocal(Db(), QStringLiteral("PROGRAMA LOCAL"), QStringLiteral("LOC"));
    }

    // A distribution of each kind into kit 1 and an internal consumption, of a lot the store
    // can still give.
    void GuardarDocumentosBotiquin() {
        // Searches supplies 1 to 24, the count generated in SetUp, for the first lot with at least
        // 10 units left that expires after 2027. The break leaves only the inner loop; the outer
        // loop stops because selId is no longer 0.
        int selId = 0;
        LoteLinea lote;
        for (int s = 1; s <= 24 && !selId; ++s)
            for (const LoteLinea& l : LeerDisponibleDistribucion(Db(), s).lotes)
                if (l.saldo >= 10 && l.vencimiento > QDate(2027, 12, 31)) {
                    selId = s;
                    lote = l;
                    break;
                }
        ASSERT_GT(selId, 0);
        // Kept so that the BexRepKar and DisRepKar rows pick this supply in their pickers. These
        // are the kardex rows for the supply the kit documents moved.
        codigoMovido = Db().Escalar(QStringLiteral("SELECT SelCod FROM TblSeleccion WHERE SelId = ?"), {selId}).toString();
        // The source and programme are read from a movement of the lot itself, so the kit
        // documents use the same ones as the stock they draw from.
        Consulta q = Db().Consultar(QStringLiteral("SELECT FinId, PrgId FROM TblMovimiento WHERE LotId = ? LIMIT 1"),
                                    {lote.lotId});
        ASSERT_TRUE(q.Siguiente());
        const int finId = static_cast<int>(q.Entero(0)), prgId = static_cast<int>(q.Entero(1));
        DistribucionVariable v;
        v.cabecera = {finId, prgId, 1, 1, QDate(2026, 12, 3)};
        // The variable distribution takes 4 units of the chosen lot and the consumption takes 2
        // more. Together that is 6, within the lot's balance of at least 10.
        v.lineas = {{selId, lote.lotId, 4, lote.costo}};
        ASSERT_TRUE(Mostrando([&] { return GuardarDistribucionVariable(Db(), v); }).guardado)
            << dialogos->Ultimo().toStdString();
        DistribucionFija f;
        f.finId = finId;
        f.prgId = prgId;
        f.bqsId = 1;
        f.repId = 1;
        f.fecha = QDate(2026, 12, 3);
        f.revision = QDate(2027, 6, 1);
        f.lineas = {{selId, 6, lote.costo}};
        ASSERT_TRUE(Mostrando([&] { return GuardarDistribucionFija(Db(), f); }).guardado)
            << dialogos->Ultimo().toStdString();
        Consumo c;
        c.documento = QStringLiteral("C-1");
        c.finId = finId;
        c.prgId = prgId;
        c.bqsId = 1;
        c.repId = 1;
        c.fecha = QDate(2026, 12, 4);
        c.directo = true;
        c.lineas = {{selId, lote.lotId, 2, lote.costo}};
        ASSERT_TRUE(Mostrando([&] { return GuardarConsumo(Db(), c); }).guardado.guardado)
            << dialogos->Ultimo().toStdString();
    }

    // November's services report, a staff balance control and an audit row.
    void GuardarReportesYControles() {
        // Builds November 2026's services report from the documents saved so far. The assert stops
        // the setup if the month produced no lines.
        const std::vector<LineaRepes> repes = GenerarRepes(Db(), 11, 2026);
        ASSERT_FALSE(repes.empty());
        GuardarRepes(Db(), 11, 2026, QStringLiteral("NOVIEMBRE"), repes);
        ControlSaldos c;
        c.tipo = kTipoControlPersonal;
        c.nombre = NombreTipoControl(c.tipo);
        c.dsrId = 1;
        c.fecha = QDate(2026, 12, 14);
        // One line for each of supplies 1 to 3. The supply's current balance is written as text,
        // followed by fixed values.
        for (int s = 1; s <= 3; ++s)
            c.lineas.push_back({s, QString::number(ObtenerSaldoSuministro(Db(), s)), QStringLiteral("5"), QStringLiteral("1.00")});
        GuardarControlSaldos(Db(), c);
        RegistrarModificacion(Db(), 1, QStringLiteral("LOTE"), QStringLiteral("Modificación"), QStringLiteral("4"));
    }

    // A negative index counts from the end: with 5 items, -1 selects item 4. An ASSERT failure
    // here returns only from this helper, not from the test.
    void ElegirCombo(const char* nombre, int indice) {
        auto* c = Control<QComboBox>(nombre);
        ASSERT_NE(c, nullptr) << nombre;
        ASSERT_LT(indice, c->count()) << nombre;
        c->setCurrentIndex(indice < 0 ? c->count() + indice : indice);
        // setCurrentIndex alone does not emit activated, which is the signal a user's choice
        // emits. It is emitted by hand so the window reacts as if a user had chosen.
        Q_EMIT c->activated(c->currentIndex());
    }
    void Periodo(const QDate& desde, const QDate& hasta) {
        Control<SelectorFecha>("DtpIni")->FijarFecha(desde);
        Control<SelectorFecha>("DtpFin")->FijarFecha(hasta);
    }
    // Clicks only an unchecked box, so calling it twice still leaves the box checked. A click also
    // emits the signals that a user's click emits.
    void Marcar(const char* casilla) {
        auto* c = Control<QCheckBox>(casilla);
        ASSERT_NE(c, nullptr) << casilla;
        if (!c->isChecked()) c->click();
    }
    // Wraps optional earlier steps and then presses CmdGenerar. antes is copied into the returned
    // lambda, so it stays valid after Tabla returns.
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

    // These three are set by Comprobar for each row and read by the two hooks installed in SetUp.
    QStringList respuestas;
    QStringList menusSinRespuesta;
    QString elegida;
    QString codigoMovido;  // the supply the kit documents moved
};

// Builds a row printed through the query writer. The pop-up item names and the user's steps are
// moved into the row.
Impresion Q(const char* clave, const char* ventana, QStringList menus = {}, std::function<void()> pasos = {}) {
    Impresion i;
    i.clave = QString::fromLatin1(clave);
    i.ventana = QString::fromLatin1(ventana);
    i.menus = std::move(menus);
    i.pasos = std::move(pasos);
    return i;
}

// Builds a row printed through the grid writer. rejilla names the grid whose titles and data are
// compared.
Impresion G(const char* clave, const char* ventana, const char* rejilla, QStringList menus = {},
            std::function<void()> pasos = {}) {
    Impresion i = Q(clave, ventana, std::move(menus), std::move(pasos));
    i.grilla = true;
    i.rejilla = QString::fromLatin1(rejilla);
    return i;
}

// Takes the row by value and returns the changed copy, so it can wrap Q or G directly.
Impresion Elegida(Impresion i, const QString& codigo) {
    i.elegida = codigo;
    return i;
}

// Each call adds one column, so nesting the calls would mark several code columns.
Impresion Codigos(Impresion i, const char* columna) {
    i.codigos << QString::fromLatin1(columna);
    return i;
}

// Builds a row that opens no window; Comprobar is never called for it. Only ComprobarSinVentana
// checks it, and that function asserts the row is not a grid row.
Impresion SinVentana(const char* clave, bool grilla, const char* porque) {
    Impresion i;
    i.clave = QString::fromLatin1(clave);
    i.grilla = grilla;
    i.sinVentana = QString::fromUtf8(porque);
    return i;
}

// A key may appear in several rows, once for each window or menu item that prints it. The test's
// coverage check needs every query and grid key to appear at least once, matched by writer and
// key.
std::vector<Impresion> TitulosReportes::Tabla() {
    const QDate inicio(2026, 1, 1), fin(2026, 12, 14);
    // Copies both dates and captures this, so the steps built from it can run after Tabla returns.
    auto periodo = [=, this] { Periodo(inicio, fin); };
    // The single pop-up answer shared by the rows whose source menu is answered with the fourth
    // item.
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
        Codigos(Q("SelRepPrg", "SelRepPrg"), "PrgId"),
        Codigos(Q("SelRepBqs", "SelRepBqs"), "BqsId"),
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
            // The "Valorizado" column is looked up by its text. The row stops here if the combo
            // has no such item.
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
        Q("UsoRepPdi", "UsoRepPdiDia", {"MnuFueFu3"}),
        Q("UsoRepPdi", "UsoRepPdiSum", {"MnuFueFu1"}),
        Q("UsoRepGes", "UsoRepGatPac", {"MnuFueFu1"}),
        Q("UsoRepGes", "UsoRepGatPsr", {"MnuFueFu1"}),
        Q("UsoRepGes", "UsoRepGatDsr", {"MnuFueFu1"}),
        Q("UsoRepGes", "UsoRepGatPre", {"MnuFueFu1"}),
        Q("UsoRepGes", "UsoRepGatDia", {"MnuFueFu3"}),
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
        Elegida(Q("BexRepKar", "BexRepKar"), codigoMovido),
        Elegida(Q("DisRepKar", "DisRepKar"), codigoMovido),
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
        G("OtrRep", "AlmIni", "VfxIni", {}, [this] { Tecla("VfxIni", Qt::Key_F5); }),
    };
    // The same table is used both for the coverage check and for printing.
    return t;
}

// Prints one row through its window and checks the print preview's workbook, the saved .xlsx and,
// where they apply, the code columns, the grid titles or the query's columns.
void TitulosReportes::Comprobar(const Impresion& i) {
    // The prescription key always uses DisenoRecetario's layout, whatever the grilla flag says.
    // The other keys are looked up in the grid writer's or the query writer's layouts.
    const bool recetario = i.clave == DisenoRecetario().clave;
    const DisenoReporte* diseno = recetario  ? &DisenoRecetario()
                                  : i.grilla ? BuscarDisenoGrilla(i.clave)
                                             : BuscarDisenoConsulta(i.clave);
    ASSERT_NE(diseno, nullptr);
    respuestas = i.menus;
    elegida = i.elegida;
    menusSinRespuesta.clear();
    // The number of previews before printing. The assert below then proves that this row added
    // one.
    const qsizetype antes = escritorio->vistasPrevias.size();
    // Every question on the way ("¿desea ver los … registros?", "¿desea exportar …?") is answered yes.
    dialogos->respuestas.clear();
    // Six yes answers are queued, one for each question that may appear on the way to the preview.
    // Any answers left over are cleared before saving.
    for (int k = 0; k < 6; ++k) dialogos->Si();
    auto& ventana = Abrir(i.ventana);
    // "&Nuevo" is pressed only when the row asks for it and the window has the button enabled.
    if (auto* nuevo = ventana.findChild<QPushButton*>(QStringLiteral("CmdNuevo")); i.nuevo && nuevo && nuevo->isEnabled())
        Pulsar("CmdNuevo");
    if (i.pasos) i.pasos();
    // OtrRep is printed by the F5 key in its steps. For that row "&Imprimir" is not pressed and
    // the workbook's title is not compared with the layout's.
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
    // The answer queued here is the path the save dialog receives.
    dialogos->Responder(ruta);
    // The save action is provided by the preview. The assert stops the row if no preview set it.
    ASSERT_TRUE(escritorio->guardar);
    escritorio->guardar();
    ASSERT_TRUE(QFile::exists(ruta)) << dialogos->Ultimo().toStdString();
    const HojaXlsx hoja = LeerHojaXlsx(ruta);

    QStringList defectos = DefectosTitulos(*libro, &hoja);
    if (!i.grilla) {
        ConsultaEscrita consulta = UltimaConsultaEscrita();
        EXPECT_EQ(consulta.clave, i.clave);
        // Each code column is matched by its index in the statement's names, which must also be
        // the grid's column index. The workbook shifts columns by one: the title is one row above
        // filaInicial, and the first data row must equal the grid's row 1.
        for (const QString& codigo : i.codigos) {
            const auto k = consulta.nombres.indexOf(codigo);
            ASSERT_GE(k, 0) << codigo.toStdString();
            const auto* grilla = ventana.findChild<Grilla*>(QStringLiteral("VfxRep"));
            ASSERT_NE(grilla, nullptr);
            const int g = static_cast<int>(k);
            EXPECT_FALSE(grilla->isColumnHidden(g));
            EXPECT_GT(grilla->ColWidth(g), 0);
            EXPECT_EQ(grilla->TextMatrix(0, g).trimmed(), QStringLiteral("Código"));
            EXPECT_EQ(libro->Texto(diseno->filaInicial - 1, g + 1), QStringLiteral("Código"));
            EXPECT_EQ(libro->Texto(diseno->filaInicial, g + 1), grilla->TextMatrix(1, g).trimmed());
            // The name is cleared once it has been checked, so that DefectosConsulta does not
            // count this shown code as an id column.
            consulta.nombres[k].clear();
        }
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
    // Fills the key's layout directly from a three-row statement that includes the SelId id
    // column, and checks that neither titles nor ids show through.
    ASSERT_FALSE(i.grilla);
    const DisenoReporte* diseno = BuscarDisenoConsulta(i.clave);
    ASSERT_NE(diseno, nullptr);
    PeticionReporte p;
    p.sql = QStringLiteral("SELECT SelId, SelCod, SelNom FROM TblSeleccion WHERE SelId > 0 ORDER BY SelId LIMIT 3");
    p.plantilla = QStringLiteral("\\Reportes\\") + i.clave + QStringLiteral(".kvx");
    p.filaInicial = diseno->filaInicial;
    p.clave = i.clave;
    // The connection is closed after filling, before the written statement is read back.
    const Libro libro = LlenarReporteConsulta(Db(), p);
    CerrarConexion();
    QStringList defectos = DefectosTitulos(libro);
    ConsultaEscrita consulta = UltimaConsultaEscrita();
    consulta.sinTitulo.clear();  // hidden, as the writer does with columns it has no title for
    defectos << DefectosConsulta(consulta, libro);
    EXPECT_TRUE(defectos.isEmpty()) << defectos.join("\n").toStdString();
}

// First checks that every layout key of both writers has a row, then prints every row in the
// table's order.
TEST_F(TitulosReportes, CadaClaveImpresaMuestraSoloTitulosYOcultaSusIds) {
    const std::vector<Impresion> tabla = Tabla();

    // Every key of both writers has its row.
    std::set<std::pair<bool, QString>> cubiertas;
    for (const Impresion& i : tabla) cubiertas.insert({i.grilla, i.clave});
    for (const DisenoReporte& d : DisenosConsulta())
        EXPECT_TRUE(cubiertas.count({false, d.clave})) << "query key without a row: " << d.clave.toStdString();
    for (const DisenoReporte& d : DisenosGrilla())
        EXPECT_TRUE(cubiertas.count({true, d.clave})) << "grid key without a row: " << d.clave.toStdString();

    for (const Impresion& i : tabla) {
        // The trace names the key and its window, or the reason no window prints it, so a failure
        // shows which row failed.
        SCOPED_TRACE((i.clave + QStringLiteral(" ← ") + (i.ventana.isEmpty() ? i.sinVentana : i.ventana)).toStdString());
        if (!i.sinVentana.isEmpty()) {
            ComprobarSinVentana(i);
            continue;
        }
        Comprobar(i);
        // A failed ASSERT in Comprobar returns before CerrarVentana. The window is closed here so
        // that the next row starts without it.
        if (Abierta()) CerrarVentana();
    }
}

} // namespace
} // namespace pluva::prueba
