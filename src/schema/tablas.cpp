/*
 * Holds the fixed description of the facility database's tables and indexes, and turns it into
 * SQL. Tables are written as compact text that ColumnasDesdeTexto parses into typed columns the
 * first time TablasEsquema is called; SqlColumna and SqlCrearTabla then build CREATE TABLE
 * statements from those columns. Indexes are listed separately. BuscarIndicesPendientes compares
 * the list with what the file already has, and CrearIndicesEsquema builds the missing or changed
 * indexes, one transaction each, reporting progress weighted by table size. Table and column
 * lookups compare names with MismoNombreSql, not with exact text.
 */
#include "schema/tablas.h"

#include <QElapsedTimer>
#include <QHash>
#include <QScopeGuard>

#include <algorithm>
#include <utility>

#include "core/basedatos.h"
#include "core/nombres_sql.h"

namespace pluva {
namespace {

// Each table is written as "Column Kind, ..." where Kind is I (integer), T (text),
// F (date), H (time) or C (cost or value as text); a trailing "!" marks a required column.
struct Definicion {
    // Table name, used as written both in CREATE TABLE and in lookups.
    const char* tabla;
    const char* columnas;
};

// CrearEsquema creates the tables in this order, and BuscarTablaEsquema returns the first entry
// whose name matches.
constexpr Definicion kDefiniciones[] = {
    {"TblActualizaciones", "ActId I, ActNom T!, ActFch F!, ActAct F!"},
    {"TblAdministrativos",
     "AdmCod T, DepCod T, AdmRed T, AdmMun T, AdmCla T, AdmEst T, AdmDir T, AdmTel T, AdmTip T, AdmNiv T, "
     "AdmMax T, AdmMin T, AdmCpu T, AdmRam T, AdmWin T, ResId I, AdmCt1 I, AdmCt2 I, AdmCt3 I, AdmCt4 I, "
     "AdmCt5 I, AdmVer I, AdmVSi T, AdmUlt F, AdmHra H"},
    {"TblBotiquin", "BotId I, BqsId I, RepId I, ObsId I, BotRev F"},
    {"TblBotiquines", "BqsId I, BqsNom T, BqsSgs T, BqsAct I"},
    {"TblCargos", "CarId I, CarNom T"},
    {"TblClasificacion", "ClaId I, SelId I, PreId I, DiaId I, PacId I"},
    {"TblClasificaciones", "ClaId I, ClaTip I, ClaNom T!, ClaSgs T!"},
    {"TblCobertura", "FinId I, PrgId I, CobNro I, Cobd1 I, Coba1 I, Cobd2 I, Coba2 I, Cobd3 I, Coba3 I"},
    {"TblCotizacion", "CotId I, SelId I, CotCan I, CotCos C!"},
    {"TblCotizaciones", "CotId I, FinId I, PrgId I, CotTip T!, CotLis T!, CotSol T!, CotCla T!, CotFch F!"},
    {"TblCPP", "CPPId I, SelId I, CPPSFP I, CPPCP1 I, CPPCP2 I, CPPCP3 I, CPPCPM I, CPPMED T, CPPCMP I"},
    {"TblCPPs", "CPPId I, PrgId I, CPPNro I, CPPTri T, CPPMax T, CPPMin T, GesId I"},
    {"TblCPT",
     "CPTId I, SelId I, CPTSFPS I, CPTSFPP I, CPTSFPV I, CPTCS1 I, CPTCS2 I, CPTCS3 I, CPTCPMS I, "
     "CPTCP1 I, CPTCP2 I, CPTCP3 I, CPTCPMP I, CPTCV1 I, CPTCV2 I, CPTCV3 I, CPTCPMV I, CPTMED T, "
     "CPTCMS I, CPTCMP I, CPTCMV I"},
    {"TblCPTs", "CPTId I, CPTNro I, CPTTri T, CPTMax T, CPTMin T, GesId I"},
    {"TblDepartamentos", "DepCod T, DepNom T, DepSgs T"},
    {"TblDiagnostico", "DiaCod T, DiaNom T"},
    {"TblDiagnosticos", "DiaId I, DiaCod T, DiaNom T, DiaCos C, DiaCla I, DiaTip I, FinId I, PrgId I, DiaAct I"},
    {"TblDispensadores",
     "DsrId I, DsrNom T, DsrApe T, DsrApm T, DsrIde T, DepCod T, DsrCel T, DsrCor T, PrfId I, CarId I, "
     "DsrSts I, DsrAct I"},
    {"TblDistribucion", "DisId I, SelId I, DisCan I, DisCos C"},
    {"TblDistribuciones", "DisId I, FinId I, PrgId I, BqsId I, RepId I, DisRev F, DisFch F, DisObs T"},
    {"TblEntradas", "EntId I, ProId I, RepId I, EntDoc T, ObsId I"},
    {"TblEquivalencias", "MedCod T, EquEmp T, EquReg T, EquNom T"},
    {"TblErrores", "ErrId I, ErrVen T!, ErrNom T!, ErrTip T!, ErrSis T!, ErrFch F!"},
    {"TblEstablecimientos", "EstCod T, MunCod T, RedCod T, EstNom T, EstAre T, EstNiv T, EstTip T"},
    {"TblFinanciamiento", "FinId I, FinNom T, FinSgs T"},
    {"TblFOPO", "FOPOId I, PreId I, FOPONro I, FOPOCos C, FOPOSum C"},
    {"TblFOPOs", "FOPOId I, FOPONro I, FOPOMes T, GesId I"},
    {"TblGestion",
     "GesId I, GesNro I, GesDir T, GesFch F, GesMee I, GesMen I, GesIne I, GesInn I, GesRee I, GesRen I, "
     "GesPre I, GesDia I, GesRes I, GesRep I, GesRev I, GesEnt I, GesPos I, GesNeg I, GesDis I, GesPac I, "
     "GesAte I, GesAct I"},
    {"TblGrupos", "GruCod I, GruNom T, GruSgs T"},
    {"TblIMM",
     "IMMId I, SelId I, IMMSMS I, IMMSMP I, IMMSMV I, IMMRMS I, IMMRMP I, IMMRMV I, IMMCMS I, IMMCMP I, "
     "IMMCMV I, IMMAPS I, IMMAPP I, IMMAPV I, IMMANS I, IMMANP I, IMMANV I"},
    {"TblIMMs", "IMMId I, IMMNro I, IMMMes T, GesId I"},
    {"TblIMP", "IMPId I, SelId I, IMPSM I, IMPRM I, IMPCM I, IMPAP I, IMPAN I"},
    {"TblIMPs", "IMPId I, PrgId I, IMPNro I, IMPMes T, GesId I"},
    {"TblInsumos", "InsCod T, InsNom T, InsFof T, InsCon T, InsCos C, NivCod T"},
    {"TblInsumosNoe", "InsCod T, InsNom T, InsFof T, InsCon T"},
    {"TblLotes", "LotId I, LotNro T, LotGen I, LotNac I, LotVto F, LotCos C, LotAct I"},
    {"TblMedicamentos", "MedCod T, MedNom T, MedFof T, MedCon T, MedCos C, NivCod T"},
    {"TblMedicamentosNoe", "MedCod T, MedNom T, MedFof T, MedCon T"},
    {"TblModificaciones", "ModId I, ModNom T, ModTip T, ModNro I, ModFch F, UsuId I"},
    {"TblMonitoreo", "MonId I, MonCod T"},
    {"TblMonitoreos", "MonId I, MonTip I, MonNom T"},
    {"TblMovimiento",
     "MovId I, MvsId I, SelId I, FinId I, PrgId I, EntId I, PosId I, SalId I, NegId I, MovEnt I, MovPos I, "
     "MovSal I, MovNeg I, MovSdo I, MovCos C, MovVal C, LotId I, MovRec I, MovFch F, UsuId I"},
    {"TblMovimientoBot",
     "MvbId I, MvsId I, SelId I, FinId I, PrgId I, BqsId I, BotId I, PosId I, SalId I, NegId I, MvbBot I, "
     "MvbPos I, MvbSal I, MvbNeg I, MvbSdo I, MvbCos C, MvbVal C, LotId I, MvbRec I, MvbFch F, UsuId I"},
    {"TblMovimientos", "MvsId I, MvsTip T, MvsSgs T, ClaNro I, MvsCla T, NomNro I, MvsNom T"},
    {"TblMunicipios", "MunCod T, ProCod T, MunNom T"},
    {"TblNegativos", "NegId I, NegTip I, RecId I, RepId I, ObsId I"},
    {"TblNiveles", "NivCod T, NivNom T, NivSgs T"},
    {"TblObservaciones", "ObsId I, ObsTxt T"},
    {"TblPacientes",
     "PacId I, PacAfi T, PacOtr T, PacNom T, PacApe T, PacApm T, PacSex T, PacIde T, DepCod T, PacDom T, "
     "PacFch F, PacReg F, PacCom T, Nidex I, CodMuOr T, CodEsOr T, CodEnt I, PacNac I, PacSts I, PacAct I, "
     "PacCla I"},
    {"TblPositivos", "PosId I, ProId I, RepId I, PosDoc T, ObsId I"},
    {"TblPreguntas", "PtaCod T, PtaTip I, PtaOrd I, PtaNom T, InsId I, RtaTip I, PtaPer I"},
    {"TblPrescriptores",
     "PsrId I, PsrNom T, PsrApe T, PsrApm T, PsrIde T, DepCod T, PsrCel T, PsrCor T, PrfId I, CarId I, "
     "PsrSts I, PsrAct I"},
    {"TblPrestacion", "PreId I, PreCod T, PreNom T, FinId I, PrgId I, PreCla I, PreAct I"},
    {"TblPrestaciones",
     "PreCod T, PreTip I, FinId I, PrgId I, PreNom T, PreCos C, PreSts I, PreSbs I, GruCod I, TipCod I, NivCod T"},
    {"TblProfesiones", "PrfId I, PrfNom T"},
    {"TblProgramacion",
     "PgsId I, SelId I, PgmCos C, PgmMs1 I, PgmMs2 I, PgmMs3 I, PgmMs4 I, PgmMs5 I, PgmMs6 I, PgmMs7 I, "
     "PgmMs8 I, PgmMs9 I, PgmMs10 I, PgmMs11 I, PgmMs12 I, PgmCPM I, PgmCon T, PgmInc I, PgmObs T"},
    {"TblProgramaciones", "PgsId I, PgsTip I, FinId I, PrgId I, PgsPer T, PgsPro T, PgsCla T, PgsFch F"},
    {"TblProgramas", "PrgId I, PrgNom T, PrgSgs T, PrgTip I, PrgAct I"},
    {"TblProveedores", "ProId I, ProNom T, ProDir T, ProTel T, ProFax T, ProCor T, ProSts I, ProAct I, ProTip I"},
    {"TblProvincias", "ProCod T, DepCod T, ProNom T"},
    {"TblReactivos", "ReaCod T, ReaNom T, ReaFof T, ReaCon T, ReaCos C, NivCod T"},
    {"TblReactivosNoe", "ReaCod T, ReaNom T, ReaFof T, ReaCon T"},
    {"TblReceptores", "RecId I, RecNom T, RecDir T, RecTel T, RecFax T, RecCor T, RecSts I, RecAct I"},
    {"TblRedes", "RedCod T, DepCod T, RedNom T"},
    {"TblRelPreIns", "PreCod T, InsCod T, FinId I, PrgId I"},
    {"TblRelPreMed", "PreCod T, MedCod T, FinId I, PrgId I"},
    {"TblRelSalDia", "SalId I, DiaId I, RelNue I, RelRep I, RelNro I, RelCos C"},
    {"TblRelSalPre", "SalId I, PreId I, RelNue I, RelRep I, RelNro I, RelCos C"},
    {"TblRepresentantes",
     "RepId I, RepNom T, RepApe T, RepApm T, RepIde T, DepCod T, RepCel T, RepCor T, PrfId I, CarId I, "
     "RepSts I, RepAct I"},
    {"TblResponsables",
     "ResId I, ResNom T, ResApe T, ResApm T, ResIde T, DepCod T, PrfId I, CarId I, ResCel T, ResCor T"},
    {"TblRespuestas", "RtaId I, RtaTip I, RtaOpc T"},
    {"TblRestriccion", "RstId I, RstCod I, RstFch F"},
    {"TblSaldo", "SalId I, SelId I, SalSis I, SalFis I, SalCos C!"},
    {"TblSaldos", "SalId I, SalTip I, SalNom T!, DsrId I, RepId I, SalFch F!, SalObs T!"},
    {"TblSalidas",
     "SalId I, SalRre I, SalNro I, SalTip I, FinId I, PrgId I, BqsId I, PacId I, DsrId I, PsrId I, RepId I, "
     "SalAno I, SalMes I, SalDia I, SalTot C, SalCos C, SalDoc T, ObsId I, SalFch F, SalAte F, SalAlt F"},
    {"TblSeleccion",
     "SelId I, SelCod T, SelNom T, SelFof T, SelCon T, SelTip I, SelCos C, SelPor I, SelSal I, SelDis I, "
     "SelCla I, SelAct I"},
    {"TblSupervision", "SupId I, PtaCod T!, RtaId I, RtaSup T!"},
    {"TblSupervisiones", "SupId I, SupNro I, SupTri T!, DsrId I, GesId I"},
    {"TblTipos", "TipCod I, TipNom T, TipSgs T"},
    {"TblUsuarios",
     "UsuId I, UsuNom T, UsuPsw T, UsuBus I, UsuRel I, UsuDsr I, DsrId I, UsuVe1 T, UsuVe2 T, UsuVe3 T, "
     "UsuVe4 T, UsuVe5 T, UsuVe6 T, UsuVto I, UsuDis I, UsuSdo I, UsuCos I, UsuFch F, UsuAct I"},
};

// Only the letter itself counts. Anything not listed, including 'T', unknown letters and
// characters outside Latin-1 (which toLatin1 turns into 0), is treated as text.
TipoColumna TipoDeLetra(QChar letra) {
    switch (letra.toLatin1()) {
    case 'I': return TipoColumna::Entero;
    case 'F': return TipoColumna::Fecha;
    case 'H': return TipoColumna::Hora;
    case 'C': return TipoColumna::Costo;
    default: return TipoColumna::Texto;
    }
}

// Runs once, through the static in TablasEsquema, and builds one TablaEsquema per definition in
// array order.
std::vector<TablaEsquema> Construir() {
    std::vector<TablaEsquema> r;
    for (const auto& d : kDefiniciones)
        r.push_back(TablaEsquema{QString::fromLatin1(d.tabla), ColumnasDesdeTexto(QString::fromLatin1(d.columnas))});
    return r;
}

// Index names are "Idx" + table without "Tbl" + a short suffix.
std::vector<IndiceEsquema> ConstruirIndices() {
    // The column list is split on commas without trimming, so the literals below must have no
    // spaces after their commas. Otherwise the built name would not match the shape read back from
    // the file, and the index would be rebuilt every time.
    auto i = [](const char* nombre, const char* tabla, const char* columnas) {
        return IndiceEsquema{QString::fromLatin1(nombre), QString::fromLatin1(tabla),
                             QString::fromLatin1(columnas).split(QLatin1Char(','))};
    };
    return {
        // Stock ledger: balances per supply and lot (covering), and up to a date (covering:
        // the inventories at a date), a supply's rows in order, balances per source/programme
        // after a date (covering), by date, by document, and the highest id.
        i("IdxMovimientoId", "TblMovimiento", "MovId"),
        i("IdxMovimientoSelLot", "TblMovimiento", "SelId,LotId,MovEnt,MovPos,MovSal,MovNeg"),
        i("IdxMovimientoSelLotFch", "TblMovimiento", "SelId,LotId,MovFch,MovEnt,MovPos,MovSal,MovNeg"),
        i("IdxMovimientoSelMov", "TblMovimiento", "SelId,MovId"),
        i("IdxMovimientoLot", "TblMovimiento", "LotId,MovEnt,MovPos,MovSal,MovNeg"),
        i("IdxMovimientoFuente", "TblMovimiento", "SelId,FinId,PrgId,MovFch,MovEnt,MovPos,MovSal,MovNeg"),
        i("IdxMovimientoFch", "TblMovimiento", "MovFch"),
        i("IdxMovimientoPrg", "TblMovimiento", "PrgId"),
        i("IdxMovimientoMvsPos", "TblMovimiento", "MvsId,PosId"),
        i("IdxMovimientoEnt", "TblMovimiento", "EntId"),
        i("IdxMovimientoPos", "TblMovimiento", "PosId"),
        i("IdxMovimientoSal", "TblMovimiento", "SalId"),
        i("IdxMovimientoNeg", "TblMovimiento", "NegId"),
        // Kit ledger.
        i("IdxMovimientoBotId", "TblMovimientoBot", "MvbId"),
        i("IdxMovimientoBotSelBqs", "TblMovimientoBot", "SelId,BqsId,MvbBot,MvbPos,MvbSal,MvbNeg"),
        i("IdxMovimientoBotBqs", "TblMovimientoBot", "BqsId"),
        i("IdxMovimientoBotBot", "TblMovimientoBot", "BotId"),
        i("IdxMovimientoBotSal", "TblMovimientoBot", "SalId"),
        i("IdxMovimientoBotNeg", "TblMovimientoBot", "NegId"),
        i("IdxMovimientoBotLot", "TblMovimientoBot", "LotId"),
        i("IdxMovimientoBotFch", "TblMovimientoBot", "MvbFch"),
        // Lots.
        i("IdxLotesId", "TblLotes", "LotId"),
        i("IdxLotesNro", "TblLotes", "LotNro,LotVto,LotCos"),
        i("IdxLotesAct", "TblLotes", "LotAct,LotVto"),
        // Document headers and catalogues, by id.
        i("IdxEntradasId", "TblEntradas", "EntId"),
        i("IdxPositivosId", "TblPositivos", "PosId"),
        i("IdxNegativosId", "TblNegativos", "NegId"),
        i("IdxSalidasId", "TblSalidas", "SalId"),
        i("IdxSalidasPac", "TblSalidas", "PacId"),
        i("IdxSalidasRre", "TblSalidas", "SalRre,SalNro"),
        i("IdxSalidasDoc", "TblSalidas", "SalDoc,SalRre"),
        i("IdxSalidasFch", "TblSalidas", "SalFch"),
        i("IdxRelSalPreSal", "TblRelSalPre", "SalId"),
        i("IdxRelSalDiaSal", "TblRelSalDia", "SalId"),
        i("IdxBotiquinId", "TblBotiquin", "BotId"),
        i("IdxDistribucionesId", "TblDistribuciones", "DisId"),
        i("IdxDistribucionDis", "TblDistribucion", "DisId"),
        i("IdxObservacionesId", "TblObservaciones", "ObsId"),
        i("IdxSeleccionId", "TblSeleccion", "SelId"),
        i("IdxSeleccionCod", "TblSeleccion", "SelCod"),
        i("IdxPacientesId", "TblPacientes", "PacId"),
        i("IdxPrestacionId", "TblPrestacion", "PreId"),
        i("IdxPrestacionesCod", "TblPrestaciones", "PreCod,FinId,PrgId"),
        i("IdxDiagnosticosId", "TblDiagnosticos", "DiaId"),
        // Periodic reports.
        i("IdxIMMSel", "TblIMM", "SelId,IMMId"),
        i("IdxIMMId", "TblIMM", "IMMId"),
        i("IdxIMPSel", "TblIMP", "SelId,IMPId"),
        i("IdxIMPId", "TblIMP", "IMPId"),
        i("IdxIMMsGes", "TblIMMs", "GesId,IMMNro"),
        i("IdxIMMsId", "TblIMMs", "IMMId"),
        i("IdxIMPsPrg", "TblIMPs", "PrgId,GesId,IMPNro"),
        i("IdxIMPsId", "TblIMPs", "IMPId"),
        i("IdxGestionId", "TblGestion", "GesId"),
        i("IdxCPTSel", "TblCPT", "SelId,CPTId"),
        i("IdxCPTId", "TblCPT", "CPTId"),
        i("IdxCPPId", "TblCPP", "CPPId"),
        i("IdxFOPOId", "TblFOPO", "FOPOId"),
        // Highest ids drawn by every save and by the audit.
        i("IdxRestriccionId", "TblRestriccion", "RstId"),
        i("IdxModificacionesId", "TblModificaciones", "ModId"),
    };
}

} // namespace

// Splits the text on commas, then each part on spaces: the first word is the column name and the
// second its kind. For example, "CotCos C!" gives a required Costo column, and a lone "Foo" with
// no kind gives an optional text column. Any words after the second are ignored.
std::vector<ColumnaEsquema> ColumnasDesdeTexto(const QString& texto) {
    std::vector<ColumnaEsquema> r;
    for (const QString& parte : texto.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList p = parte.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // A part made only of spaces, as in "A I, ,B T", has no words and produces no column.
        if (p.isEmpty()) continue;
        ColumnaEsquema c;
        c.nombre = p.value(0);
        const QString tipo = p.value(1);
        // The type comes from the first letter of the kind, while the '!' is looked for at the end
        // of the whole word, so "I!" is a required integer.
        c.tipo = TipoDeLetra(tipo.isEmpty() ? QLatin1Char('T') : tipo.at(0));
        c.requerida = tipo.endsWith(QLatin1Char('!'));
        r.push_back(std::move(c));
    }
    return r;
}

// Linear search that returns a pointer into `columnas`. For tables from TablasEsquema the pointer
// stays valid for the rest of the run, because that vector is a function-local static.
const ColumnaEsquema* TablaEsquema::Columna(const QString& buscada) const {
    for (const auto& c : columnas)
        if (MismoNombreSql(c.nombre, buscada)) return &c;
    return nullptr;
}

// Names come back in declared order, the same order the columns have in CREATE TABLE.
QStringList TablaEsquema::NombresColumnas() const {
    QStringList r;
    for (const auto& c : columnas) r << c.nombre;
    return r;
}

// Built on the first call and kept for the rest of the run. C++ runs the static's initialisation
// only once, even when several first calls happen at the same time.
const std::vector<TablaEsquema>& TablasEsquema() {
    static const std::vector<TablaEsquema> tablas = Construir();
    return tablas;
}

// Returns nullptr when no table matches. Whether names match is decided by MismoNombreSql, not by
// plain string equality.
const TablaEsquema* BuscarTablaEsquema(const QString& nombre) {
    for (const auto& t : TablasEsquema())
        if (MismoNombreSql(t.nombre, nombre)) return &t;
    return nullptr;
}

// Only Entero maps to INTEGER. Texto, Fecha, Hora and Costo all map to TEXT, so dates, times and
// costs are stored as text.
QString TipoSql(TipoColumna tipo) {
    return tipo == TipoColumna::Entero ? QStringLiteral("INTEGER") : QStringLiteral("TEXT");
}

// For example, ActNom (kind "T!") with an empty porOmision gives "ActNom TEXT NOT NULL", and
// AdmCt2 with porOmision "1" gives "AdmCt2 INTEGER DEFAULT 1". porOmision is appended unchanged,
// so it must already be an SQL expression.
QString SqlColumna(const ColumnaEsquema& columna, const QString& porOmision) {
    QString r = columna.nombre + QLatin1Char(' ') + TipoSql(columna.tipo);
    if (columna.requerida) r += QStringLiteral(" NOT NULL");
    if (!porOmision.isEmpty()) r += QStringLiteral(" DEFAULT ") + porOmision;
    return r;
}

// When `nombre` is given, it replaces the table's own name in the statement, so the same columns
// can be created under another name.
QString SqlCrearTabla(const TablaEsquema& tabla, const QString& nombre) {
    QStringList columnas;
    for (const auto& c : tabla.columnas) columnas << SqlColumna(c);
    return QStringLiteral("CREATE TABLE %1 (%2)")
        .arg(nombre.isEmpty() ? tabla.nombre : nombre, columnas.join(QStringLiteral(", ")));
}

// Built once, the same way as TablasEsquema, and kept for the whole run.
const std::vector<IndiceEsquema>& IndicesEsquema() {
    static const std::vector<IndiceEsquema> indices = ConstruirIndices();
    return indices;
}

// Decides, for each listed index, whether to skip it, create it or rebuild it. An index counts as
// present only if one with the same name (ignoring case) exists on the same table, with the same
// columns in the same order. For example, IdxLotesNro found as tbllotes(lotnro,lotvto) lacks
// LotCos, so it goes into rehacer. Indexes whose table or any of whose columns is missing are
// skipped, which leaves older layouts untouched.
IndicesPendientes BuscarIndicesPendientes(Conexion& conexion) {
    // Every index of the file: its table and its columns in order, compared in lower case.
    QHash<QString, QString> existentes;
    {
        Consulta q = conexion.Consultar(QStringLiteral(
            "SELECT m.name, m.tbl_name || '(' || (SELECT group_concat(c.name, ',') FROM "
            "(SELECT name FROM pragma_index_info(m.name) ORDER BY seqno) c) || ')' "
            "FROM sqlite_master m WHERE m.type = 'index'"));
        while (q.Siguiente()) existentes.insert(q.Texto(0).toLower(), q.Texto(1).toLower());
    }
    IndicesPendientes r;
    for (const auto& i : IndicesEsquema()) {
        // Builds the same "table(col,col)" shape that the query returns, with no spaces and in
        // lower case, so the two can be compared directly.
        const QString forma = (i.tabla + QLatin1Char('(') + i.columnas.join(QLatin1Char(',')) + QLatin1Char(')')).toLower();
        const auto hallado = existentes.constFind(i.nombre.toLower());
        if (hallado != existentes.constEnd() && *hallado == forma) continue;
        // An older layout without the table or one of the columns: nothing to index.
        if (!conexion.ExisteTabla(i.tabla)) continue;
        bool completas = true;
        for (const auto& c : i.columnas) completas = completas && conexion.ExisteColumna(i.tabla, c);
        if (!completas) continue;
        // An index with the same name but another shape has to be dropped first, because CREATE
        // INDEX IF NOT EXISTS would otherwise keep the old one.
        if (hallado != existentes.constEnd()) r.rehacer << i.nombre;
        r.faltantes.push_back(i);
    }
    // Indexes an earlier layout had, replaced by the ones of the list.
    for (const char* retirado : {"IdxMovimientoSelFin"})
        if (existentes.contains(QString::fromLatin1(retirado).toLower())) r.retirados << QString::fromLatin1(retirado);
    return r;
}

// Builds what BuscarIndicesPendientes reports, then drops the retired indexes. Each index gets its
// own transaction, so after an interruption the finished indexes stay, and a later call finds only
// the rest. Without `aviso`, no table is measured and no progress hook is set.
void CrearIndicesEsquema(Conexion& conexion, const std::function<void(int porcentaje)>& aviso) {
    const IndicesPendientes p = BuscarIndicesPendientes(conexion);
    if (p.Vacio()) return;
    // Each index weighs the rows of its table (the highest row id: one seek).
    std::vector<double> pesos;
    double total = 0;
    for (const auto& i : p.faltantes) {
        const double filas = aviso ? conexion.Escalar(QStringLiteral("SELECT max(rowid) FROM ") + i.tabla).toDouble() : 0;
        pesos.push_back(1 + std::max(filas, 0.0));
        total += pesos.back();
    }
    double hecho = 0;
    const auto informar = [&] {
        // Kept at 99 or below, so that 100 is reported only at the very end, after the retired
        // indexes are dropped.
        if (aviso) aviso(total > 0 ? static_cast<int>(99 * hecho / total) : 0);
    };
    QElapsedTimer reloj;
    reloj.start();
    qint64 ultimo = 0;
    if (aviso)
        conexion.FijarAviso(20000, [&] {
            // Calls less than 50 ms after the last report are dropped. `hecho` changes only
            // between indexes, so these calls repeat the last percentage.
            if (reloj.elapsed() - ultimo < 50) return;
            ultimo = reloj.elapsed();
            informar();
        });
    // The guard clears the callback on every way out, including an exception from a CREATE. This
    // way the connection never keeps a lambda whose captured locals no longer exist.
    const auto quitarAviso = qScopeGuard([&] {
        if (aviso) conexion.FijarAviso(0, {});
    });
    informar();
    for (std::size_t k = 0; k < p.faltantes.size(); ++k) {
        const IndiceEsquema& i = p.faltantes[k];
        Transaccion t(conexion);
        // An index is dropped only if it was found with another shape, and the drop sits in the
        // same transaction as its re-creation, so a failure leaves the old index in place.
        if (p.rehacer.contains(i.nombre)) conexion.Ejecutar(QStringLiteral("DROP INDEX IF EXISTS ") + i.nombre);
        conexion.Ejecutar(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                              .arg(i.nombre, i.tabla, i.columnas.join(QStringLiteral(", "))));
        t.Confirmar();
        hecho += pesos[k];
        informar();
    }
    // Retired indexes are dropped only after all current indexes have been built.
    if (!p.retirados.isEmpty()) {
        Transaccion t(conexion);
        for (const QString& retirado : p.retirados) conexion.Ejecutar(QStringLiteral("DROP INDEX IF EXISTS ") + retirado);
        t.Confirmar();
    }
    // The final 100 is sent even when the loop reported nothing new, so the caller always sees
    // completion.
    if (aviso) aviso(100);
}

} // namespace pluva
