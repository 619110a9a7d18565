#include "storage/distribucion_archivo.h"

#include <cmath>
#include <map>
#include <memory>
#include <new>

#include "core/basedatos.h"
#include "core/fechas.h"
#include "core/filtros.h"
#include "core/validadores.h"
#include "domain/costos.h"
#include "schema/archivos_intercambio.h"
#include "storage/entradas.h"

namespace pluva {

namespace {

// A whole number held in a field (an integer, or a real or text without fraction).
bool LeerEntero(const QVariant& v, qint64* valor) {
    if (v.isNull() || !v.isValid()) return false;
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 2147483647.0) return false;
    *valor = static_cast<qint64>(d);
    return true;
}

// A date written as ISO text ('YYYY-MM-DD[ …]') or as "dd/mm/yyyy"; invalid otherwise.
QDate LeerFecha(const QVariant& v) {
    const QString t = v.toString().trimmed();
    QDate d = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid()) d = QDate::fromString(t.left(10), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid()) d = QDate::fromString(t.section(QLatin1Char(' '), 0, 0), QStringLiteral("d/M/yyyy"));
    return d;
}

QString Texto(const QVariant& v) { return v.isNull() || !v.isValid() ? QString() : v.toString(); }

QString SiNo(const QString& texto) {
    return texto.trimmed().compare(QStringLiteral("SI"), Qt::CaseInsensitive) == 0 ? QStringLiteral("SI")
                                                                                   : QStringLiteral("NO");
}

// The supply of the selection a line stands for: essential supplies by code, the
// non-essential ones by name, form and concentration (the code the file gives them is
// another facility's). Every row of the selection counts, active or not.
struct Coincidencia {
    int selId = 0;
    QString codigo;
    QString descripcion;
    double costo = 0;
};

Coincidencia BuscarSuministro(Conexion& db, int tipo, const QString& codigo, const QString& nombre, const QString& forma,
                              const QString& concentracion) {
    Coincidencia c;
    const QString columnas = QStringLiteral("SELECT a.SelId, a.SelCod, a.SelNom || ', ' || a.SelFof || ', ' || a.SelCon, "
                                            "Val(a.SelCos) FROM TblSeleccion AS a ");
    std::unique_ptr<Consulta> q;
    if (tipo >= 1 && tipo <= 3)
        q = std::make_unique<Consulta>(db.Consultar(
            columnas + QStringLiteral("WHERE a.SelCod = ? COLLATE NOCASE ORDER BY a.SelId LIMIT 1"), {codigo}));
    else if (tipo >= 4 && tipo <= 6)
        q = std::make_unique<Consulta>(
            db.Consultar(columnas + QStringLiteral("WHERE a.SelNom = ? COLLATE NOCASE AND a.SelFof = ? COLLATE NOCASE "
                                                   "AND a.SelCon = ? COLLATE NOCASE ORDER BY a.SelId LIMIT 1"),
                         {nombre, forma, concentracion}));
    if (q && q->Siguiente()) {
        c.selId = static_cast<int>(q->Entero(0));
        c.codigo = q->Texto(1);
        c.descripcion = q->Texto(2);
        c.costo = q->Real(3);
    }
    return c;
}

// The cost text as a typed unit cost must be: digits and one ".", in the form the
// cost check accepts. "" when it is right, else the reason.
QString MotivoCosto(const QString& costo) {
    if (costo.isEmpty()) return QStringLiteral("sin costo unitario");
    // ASCII digits only, as the cost box takes them ("١٢" is no cost).
    for (const QChar ch : costo)
        if ((ch < QLatin1Char('0') || ch > QLatin1Char('9')) && ch != QLatin1Char('.'))
            return QStringLiteral("costo unitario no válido (") + costo.left(40) + QStringLiteral(")");
    if (costo.section(QLatin1Char('.'), 0, 0).size() > MaximoDigitosCosto)
        return QStringLiteral("costo unitario de más de %1 dígitos enteros (").arg(MaximoDigitosCosto) + costo.left(40) +
               QStringLiteral(")");
    const QString motivo = MotivoCostoIncorrecto(costo);
    if (motivo.isEmpty()) return QString();
    return QStringLiteral("costo unitario incorrecto (") + costo + QStringLiteral(") ") + motivo.section(QLatin1Char('\n'), 0, 0);
}

} // namespace

LecturaDistribucion LeerArchivoDistribucion(Conexion& db, const QString& ruta, const QString& codigoEstablecimiento,
                                            const QDate& hoy, const std::function<void(int)>& aviso) {
    LecturaDistribucion r;
    // Opened once, read-only and with the defences for a file from outside; checked (pages,
    // real tables and columns, rows in both tables) before anything of it is read, and read
    // within the file's limits.
    std::unique_ptr<ArchivoIntercambio> archivo = AbrirArchivoIntercambio(ruta, TipoArchivo::Distribucion, r.detalle);
    if (!archivo) {
        r.estado = EstadoLecturaDistribucion::Invalida;
        return r;
    }

    struct Cruda {
        QString codigo, lote, generico, nacional, costo, nombre, forma, concentracion;
        QVariant vencimiento, cantidad, tipo;
    };
    std::vector<Cruda> crudas;
    try {
        QVariantList cabecera;
        archivo->Leer(QStringLiteral("SELECT a.DisDoc, a.FinId, a.PrgId, a.DisFch, a.DisCod, a.DisObs "
                                     "FROM TblDistribucion AS a LIMIT 1"),
                      {}, [&](const Consulta& c) {
                          for (int i = 0; i < 6; ++i) cabecera << c.Valor(i);
                          return false;
                      });
        qint64 documento = 0, fin = 0, prg = 0;
        if (cabecera.isEmpty() || !LeerEntero(cabecera[0], &documento) || documento == 0 || !LeerEntero(cabecera[1], &fin)) {
            r.estado = EstadoLecturaDistribucion::Danada;
            return r;
        }
        if (!LeerEntero(cabecera[2], &prg)) prg = 0;
        // A file for another facility is told as such first: its source or programme may be
        // one this facility does not know.
        if (Texto(cabecera[4]) != codigoEstablecimiento) {
            r.estado = EstadoLecturaDistribucion::OtroEstablecimiento;
            return r;
        }
        // The header as a typed entry's would be: a document number above zero, a source the
        // facility knows, and no programme or one it knows.
        auto danada = [&r](const QString& detalle) {
            r = LecturaDistribucion{};
            r.estado = EstadoLecturaDistribucion::Danada;
            r.detalle = detalle;
            return r;
        };
        if (documento < 1) return danada(QStringLiteral("Nº de documento no válido (%1).").arg(documento));
        if (db.Escalar(QStringLiteral("SELECT 1 FROM TblFinanciamiento WHERE FinId = ?"), {fin}).isNull())
            return danada(QStringLiteral("Fuente de financiamiento desconocida (%1).").arg(fin));
        if (prg < 0 || (prg != 0 && db.Escalar(QStringLiteral("SELECT 1 FROM TblProgramas WHERE PrgId = ?"), {prg}).isNull()))
            return danada(QStringLiteral("Programa desconocido (%1).").arg(prg));
        r.cabecera.documento = static_cast<int>(documento);
        r.cabecera.finId = static_cast<int>(fin);
        r.cabecera.prgId = static_cast<int>(prg);
        r.cabecera.fecha = LeerFecha(cabecera[3]);
        r.cabecera.destino = Texto(cabecera[4]);
        r.cabecera.observacion = Texto(cabecera[5]);
        if (r.cabecera.observacion == QStringLiteral("0")) r.cabecera.observacion.clear();
        if (r.cabecera.destino != codigoEstablecimiento) {
            r.estado = EstadoLecturaDistribucion::OtroEstablecimiento;
            return r;
        }

        r.lineasArchivo = static_cast<int>(archivo->Db().Escalar(QStringLiteral("SELECT count(*) FROM TblEntrada")).toLongLong());
        // A delivery without lines, or with more than any delivery holds, is a damaged file.
        if (r.lineasArchivo == 0 || r.lineasArchivo > MaximoLineasDistribucion) {
            r.estado = EstadoLecturaDistribucion::Danada;
            return r;
        }
        archivo->Leer(QStringLiteral("SELECT a.EntCod, a.EntLot, a.EntGen, a.EntNac, a.EntVto, a.EntCan, a.EntCos, "
                                     "a.SelTip, a.SelNom, a.SelFof, a.SelCon FROM TblEntrada AS a"),
                      {}, [&](const Consulta& l) {
                          crudas.push_back({Texto(l.Valor(0)).trimmed(), Texto(l.Valor(1)).trimmed(), Texto(l.Valor(2)),
                                            Texto(l.Valor(3)), Texto(l.Valor(6)).trimmed(), Texto(l.Valor(8)),
                                            Texto(l.Valor(9)), Texto(l.Valor(10)), l.Valor(4), l.Valor(5), l.Valor(7)});
                          return static_cast<int>(crudas.size()) < MaximoLineasDistribucion;
                      });
    } catch (const ErrorLimiteArchivo& e) {
        // More than the file's limits allow: refused as damaged, nothing of it kept.
        r = LecturaDistribucion{};
        r.estado = EstadoLecturaDistribucion::Danada;
        r.detalle = e.Mensaje();
        return r;
    } catch (const ErrorBaseDatos& e) {
        r.estado = EstadoLecturaDistribucion::Invalida;
        r.detalle = e.Mensaje();
        return r;
    } catch (const std::bad_alloc&) {
        r = LecturaDistribucion{};
        r.estado = EstadoLecturaDistribucion::Danada;
        return r;
    }

    const QDate manana = hoy.addDays(1);
    // A delivery names few supplies many times: each is looked up once.
    std::map<QStringList, Coincidencia> buscadas;
    for (size_t i = 0; i < crudas.size(); ++i) {
        if (aviso && i % 256 == 0) aviso(static_cast<int>(i * 100 / crudas.size()));
        const Cruda& c = crudas[i];
        const int fila = static_cast<int>(i) + 1;
        QString nombre = c.codigo;
        const QString partes = QStringList{c.nombre, c.forma, c.concentracion}.join(QStringLiteral(", "));
        if (!partes.isEmpty()) nombre += QStringLiteral(" ") + partes;
        nombre += QStringLiteral(" (lote ") + c.lote + QStringLiteral(")");
        auto rechazar = [&](const QString& motivo) { r.rechazadas.push_back({fila, nombre.trimmed(), motivo}); };

        qint64 tipo = 0;
        Coincidencia s;
        if (LeerEntero(c.tipo, &tipo)) {
            const QStringList clave{QString::number(tipo), c.codigo, c.nombre, c.forma,
                                    c.concentracion};
            auto it = buscadas.find(clave);
            if (it == buscadas.end())
                it = buscadas
                         .emplace(clave, BuscarSuministro(db, static_cast<int>(tipo), c.codigo, c.nombre, c.forma,
                                                          c.concentracion))
                         .first;
            s = it->second;
        }
        if (s.selId == 0) {
            rechazar(QStringLiteral("no corresponde a ningún suministro de la selección"));
            continue;
        }
        if (c.lote.isEmpty()) {
            rechazar(QStringLiteral("sin Nº de lote"));
            continue;
        }
        if (c.lote.size() > 20) {
            rechazar(QStringLiteral("Nº de lote de más de 20 caracteres"));
            continue;
        }
        // The lot number as the entry's lot box keeps a typed one (capitals, digits, "-",
        // "/", blanks): the same lot read or typed is one lot.
        const std::optional<QString> lote = TextoComoTecleado(c.lote, FiltrarLote, true);
        if (!lote) {
            rechazar(QStringLiteral("Nº de lote con caracteres no permitidos"));
            continue;
        }
        const QDate leida = LeerFecha(c.vencimiento);
        if (!leida.isValid()) {
            rechazar(QStringLiteral("fecha de vencimiento no válida"));
            continue;
        }
        const QDate vencimiento = UltimoDiaMesVencimiento(leida);
        if (vencimiento < manana) {
            rechazar(QStringLiteral("lote vencido (") + FechaATexto(vencimiento) + QStringLiteral(")"));
            continue;
        }
        qint64 cantidad = 0;
        if (!LeerEntero(c.cantidad, &cantidad) || cantidad < 0 || cantidad > 9999999) {
            rechazar(QStringLiteral("cantidad no válida (") + Texto(c.cantidad) + QStringLiteral(")"));
            continue;
        }
        if (cantidad == 0) {
            rechazar(QStringLiteral("cantidad cero"));
            continue;
        }
        if (const QString motivo = MotivoCosto(c.costo); !motivo.isEmpty()) {
            rechazar(motivo);
            continue;
        }

        LineaDistribucion d;
        d.fila = fila;
        d.selId = s.selId;
        d.codigo = s.codigo;
        d.descripcion = s.descripcion;
        d.lote = *lote;
        d.generico = SiNo(c.generico);
        d.nacional = SiNo(c.nacional);
        d.vencimiento = vencimiento;
        d.cantidad = static_cast<int>(cantidad);
        d.costo = c.costo;
        d.total = FormatoDecimal(d.cantidad * Val(d.costo));
        d.valoriza = ValorizaEntrada(s.costo, Val(d.costo));
        d.costoValorizado = d.valoriza ? d.costo : NumeroATexto(s.costo);
        d.tipo = static_cast<int>(tipo);
        d.nombre = c.nombre;
        d.forma = c.forma;
        d.concentracion = c.concentracion;
        r.lineas.push_back(d);
    }
    r.entradaAnterior =
        BuscarEntradaDistribucion(db, QString::number(r.cabecera.documento), r.cabecera.finId, r.cabecera.prgId);
    r.estado = EstadoLecturaDistribucion::Leida;
    return r;
}

QString MensajeLineasRechazadas(const std::vector<LineaDistribucionRechazada>& rechazadas, int maximo) {
    QString texto = rechazadas.size() == 1
                        ? QStringLiteral("Una línea del archivo de distribución no se cargó:\n")
                        : QStringLiteral("%1 líneas del archivo de distribución no se cargaron:\n").arg(rechazadas.size());
    int n = 0;
    for (const LineaDistribucionRechazada& l : rechazadas) {
        if (n++ == maximo) {
            texto += QStringLiteral("\n… y %1 más.").arg(static_cast<int>(rechazadas.size()) - maximo);
            break;
        }
        texto += QStringLiteral("\nLínea %1: %2: %3.").arg(l.fila).arg(l.descripcion, l.motivo);
    }
    return texto;
}

} // namespace pluva
