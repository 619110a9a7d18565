#include "admin/establecimiento_registro.h"

#include <QRegularExpression>

#include "domain/ids.h"
#include "core/computadora.h"

namespace pluva {

namespace {
std::function<DatosComputadora()>& Lector() {
    static std::function<DatosComputadora()> lector;
    return lector;
}
}  // namespace

QStringList ClasesEstablecimiento() {
    return {QStringLiteral("P.S."), QStringLiteral("C.S."), QStringLiteral("H.B."), QStringLiteral("H.G."),
            QStringLiteral("I.E."), QStringLiteral("CDVIR"), QStringLiteral("CRVIR"), QStringLiteral("POL"),
            QStringLiteral("INS"), QStringLiteral("CLI"), QStringLiteral("B.M."), QStringLiteral("LAB")};
}

QStringList TiposFarmacia() { return {QStringLiteral("FIM"), QStringLiteral("FIM-R"), QStringLiteral("FI")}; }

QStringList NivelesAtencion() {
    return {QStringLiteral("Primer Nivel"), QStringLiteral("Segundo Nivel"), QStringLiteral("Tercer Nivel")};
}

bool RegistroSinLlenar(Conexion& conexion) {
    return !conexion
                .Escalar(QStringLiteral("SELECT a.AdmEst FROM TblAdministrativos AS a "
                                        "WHERE a.AdmEst = '0' AND a.AdmTip = '0' LIMIT 1"))
                .isNull();
}

std::optional<ResponsableActual> LeerResponsableActual(Conexion& conexion) {
    Consulta q = conexion.Consultar(QStringLiteral(
        "SELECT a.ResNom AS Nom, a.ResApe AS Ape, a.ResApm AS ApM, a.ResIde AS Ide, b.DepSgs AS Sgs, "
        "c.PrfNom AS Pro, d.CarNom AS Car, a.ResCel AS Cel, a.ResCor AS Cor "
        "FROM TblResponsables AS a, TblDepartamentos AS b, TblProfesiones AS c, TblCargos AS d "
        "WHERE a.DepCod = b.DepCod AND a.PrfId = c.PrfId AND a.CarId = d.CarId "
        "ORDER BY a.ResId DESC LIMIT 1"));
    if (!q.Siguiente()) return std::nullopt;
    ResponsableActual r;
    r.nombres = q.Texto(0);
    r.apellidoPaterno = q.Texto(1);
    r.apellidoMaterno = q.Texto(2);
    r.documento = q.Texto(3);
    r.siglaDepartamento = q.Texto(4);
    r.profesion = q.Texto(5);
    r.cargo = q.Texto(6);
    r.celular = q.Texto(7);
    r.correo = q.Texto(8);
    return r;
}

std::optional<DatosComputadora> LeerComputadoraGuardada(Conexion& conexion) {
    Consulta q = conexion.Consultar(
        QStringLiteral("SELECT a.AdmCpu AS Com, a.AdmRam AS Ram, a.AdmWin AS Win FROM TblAdministrativos AS a LIMIT 1"));
    if (!q.Siguiente()) return std::nullopt;
    return DatosComputadora{q.Texto(0), q.Texto(1), q.Texto(2)};
}

LecturaComputadora DetectarComputadora(DatosComputadora& datos) {
    if (Lector()) {
        datos = Lector()();
        return LecturaComputadora::Correcta;
    }
    if (ConectarRegistro(ObtenerNombreComputadora()) > 0) return LecturaComputadora::SinRegistro;
    DetectarSistemaOperativo();
    if (CargarDatosComputadora() > 0) return LecturaComputadora::SinPermisos;
    datos.cpu = (NombreProcesador.trimmed() + QStringLiteral(" (") + ObtenerVelocidadProcesador() + QStringLiteral(")"))
                    .trimmed();
    datos.ram = ObtenerMemoria();
    datos.sistema = NombreSistemaOperativo.trimmed();
    return LecturaComputadora::Correcta;
}

void FijarLectorComputadora(std::function<DatosComputadora()> lector) { Lector() = std::move(lector); }

bool MismaComputadora(const DatosComputadora& a, const DatosComputadora& b) {
    return a.cpu.trimmed() == b.cpu.trimmed() && a.ram.trimmed() == b.ram.trimmed() &&
           a.sistema.trimmed() == b.sistema.trimmed();
}

QStringList CodigosSimilares(Conexion& conexion, const QString& prefijo) {
    QStringList lineas;
    Consulta q = conexion.Consultar(
        QStringLiteral("SELECT 'Código: ' || a.EstCod || ',  Nombre: ' || a.EstNom FROM TblEstablecimientos AS a "
                       "WHERE a.EstCod LIKE ?1 ESCAPE '\\' LIMIT 50"),
        {EscaparLike(prefijo) + QStringLiteral("%")});
    while (q.Siguiente()) lineas << q.Texto(0);
    return lineas;
}

bool ExisteCodigoEstablecimiento(Conexion& conexion, const QString& codigo) {
    return !conexion
                .Escalar(QStringLiteral("SELECT a.EstCod FROM TblEstablecimientos AS a WHERE a.EstCod = ?1 LIMIT 1"),
                         {codigo})
                .isNull();
}

double ValorInicial(const QString& texto) {
    // Digits, then at most one point followed by digits; anything else ends the number.
    QString numero;
    bool punto = false;
    for (const QChar c : texto.trimmed()) {
        if (c.isDigit()) {
            numero += c;
        } else if (c == QLatin1Char('.') && !punto) {
            punto = true;
            numero += c;
        } else {
            break;
        }
    }
    bool ok = false;
    const double v = numero.toDouble(&ok);
    return ok ? v : 0.0;
}

bool MesesValidos(const QString& texto) {
    static const QRegularExpression numero(QStringLiteral("^[0-9]+(\\.[0-9]+)?$"));
    return numero.match(texto).hasMatch();
}

int GuardarEstablecimiento(Conexion& conexion, const DatosEstablecimiento& e, const DatosResponsable& r) {
    if (!MesesValidos(e.maximo) || !MesesValidos(e.minimo))
        throw ErrorBaseDatos(QStringLiteral("Los niveles de abastecimiento deben ser números de meses."));
    Transaccion t(conexion);
    const QVariant fila = conexion.Escalar(QStringLiteral("SELECT MIN(rowid) FROM TblAdministrativos"));
    if (fila.isNull()) throw ErrorBaseDatos(QStringLiteral("No existe el registro del establecimiento."));

    const int resId =
        static_cast<int>(conexion.Escalar(QStringLiteral("SELECT COALESCE(MAX(ResId), 0) FROM TblResponsables")).toLongLong()) + 1;
    conexion.Insertar(QStringLiteral("TblResponsables"), {{QStringLiteral("ResId"), resId},
                                                          {QStringLiteral("ResNom"), r.nombres},
                                                          {QStringLiteral("ResApe"), r.apellidoPaterno},
                                                          {QStringLiteral("ResApm"), r.apellidoMaterno},
                                                          {QStringLiteral("ResIde"), r.documento},
                                                          {QStringLiteral("DepCod"), r.departamento},
                                                          {QStringLiteral("PrfId"), r.profesion},
                                                          {QStringLiteral("CarId"), r.cargo},
                                                          {QStringLiteral("ResCel"), r.celular},
                                                          {QStringLiteral("ResCor"), r.correo}});
    conexion.Ejecutar(QStringLiteral("UPDATE TblAdministrativos SET AdmCod = ?1, DepCod = ?2, AdmRed = ?3, AdmMun = ?4, "
                                     "AdmCla = ?5, AdmEst = ?6, AdmDir = ?7, AdmTel = ?8, AdmTip = ?9, AdmNiv = ?10, "
                                     "AdmMax = ?11, AdmMin = ?12, AdmCpu = ?13, AdmRam = ?14, AdmWin = ?15, ResId = ?16 "
                                     "WHERE rowid = ?17"),
                      {e.codigo, e.departamento, e.red, e.municipio, e.clase, e.nombre, e.direccion, e.telefono, e.tipo,
                       e.nivel, e.maximo, e.minimo, e.cpu, e.ram, e.sistema, resId, fila});
    GuardarUltimoRegistro(conexion);
    t.Confirmar();
    return resId;
}

QString ResponsableReporte(Conexion& conexion) {
    Consulta q = conexion.Consultar(QStringLiteral(
        "SELECT b.ResNom || ' ' || b.ResApe || ' ' || b.ResApm || ', ' || b.ResIde || ' ' || c.DepSgs || ', ' || d.CarNom "
        "FROM TblAdministrativos AS a INNER JOIN TblResponsables AS b ON a.ResId = b.ResId "
        "INNER JOIN TblDepartamentos AS c ON b.DepCod = c.DepCod INNER JOIN TblCargos AS d ON b.CarId = d.CarId "
        "LIMIT 1"));
    return q.Siguiente() ? q.Texto(0) : QString();
}

QDate InicioFuncionamiento(Conexion& conexion) {
    const QVariant desde = conexion.Escalar(QStringLiteral("SELECT UsuFch FROM TblUsuarios WHERE UsuId = 1"));
    if (desde.isNull() || !desde.isValid()) return QDate();
    return QDate::fromString(desde.toString().left(10), Qt::ISODate);
}

QString UltimoMovimientoReporte(Conexion& conexion) {
    // CROSS JOIN keeps the ledger outside: its rows are walked newest first and the first one
    // with a movement type ends the read (an inner join let the planner sort the whole ledger).
    Consulta q = conexion.Consultar(QStringLiteral(
        "SELECT a.MovId, b.MvsCla, b.MvsTip, a.MovFch FROM TblMovimiento AS a "
        "CROSS JOIN TblMovimientos AS b ON a.MvsId = b.MvsId ORDER BY a.MovId DESC LIMIT 1"));
    if (!q.Siguiente()) return QString();
    const QDate fecha = QDate::fromString(q.Texto(3).left(10), Qt::ISODate);
    return q.Texto(0) + QStringLiteral(", ") + q.Texto(1) + QStringLiteral(" (") + q.Texto(2) + QStringLiteral("), ") +
           (fecha.isValid() ? fecha.toString(QStringLiteral("dd/MM/yyyy")) : QString());
}

QString ConsultaUsuariosReporte() {
    return QStringLiteral(
        "SELECT a.UsuId, b.DsrNom || ' ' || b.DsrApe || ' ' || b.DsrApm || ', ' || b.DsrIde || ' ' || c.DepSgs || ',  ' || "
        "e.PrfNom || ',  ' || d.CarNom || ' - (' || a.UsuNom || ')' "
        "FROM TblUsuarios AS a INNER JOIN TblDispensadores AS b ON a.DsrId = b.DsrId "
        "INNER JOIN TblDepartamentos AS c ON b.DepCod = c.DepCod INNER JOIN TblCargos AS d ON b.CarId = d.CarId "
        "INNER JOIN TblProfesiones AS e ON b.PrfId = e.PrfId "
        "WHERE a.UsuId > 0 AND a.UsuAct = 1");
}

} // namespace pluva
