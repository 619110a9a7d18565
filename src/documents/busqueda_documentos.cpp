#include "documents/busqueda_documentos.h"

#include <QDate>
#include <QRegularExpression>

#include "core/basedatos.h"
#include "core/fechas.h"

namespace pluva {

void PrefijosNombre(Condiciones& c, const QString& nombre, const QString& paterno, const QString& materno,
                    const BusquedaLista& b) {
    c.Prefijo(nombre, b.texto1);
    c.Prefijo(paterno, b.texto2);
    c.Prefijo(materno, b.texto3);
}

void PrefijosFecha(Condiciones& c, const QString& columna, const BusquedaLista& b) {
    const std::pair<const char*, const QString*> partes[] = {{"%d", &b.texto1}, {"%m", &b.texto2}, {"%Y", &b.texto3}};
    for (const auto& [formato, texto] : partes)
        c.Fija(QStringLiteral("AND CAST(strftime('%1', %2) AS INTEGER) LIKE ? ESCAPE '\\' ").arg(QLatin1String(formato), columna),
               {EscaparLike(*texto) + QLatin1Char('%')});
}

QString FechaDocumento(const QString& texto) {
    static const QRegularExpression iso(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}([ T][0-9:.]*)?$"));
    if (iso.match(texto).hasMatch()) {
        const QDate d = IsoAFecha(texto);
        if (d.isValid()) return FechaATexto(d);
    }
    return texto;
}

FilasLista LeerFilas(Conexion& db, const Sentencia& s, int columnas) {
    FilasLista filas;
    Consulta q = db.Consultar(s.sql, s.parametros);
    while (q.Siguiente()) {
        QStringList fila;
        for (int i = 0; i < columnas; ++i) fila << FechaDocumento(q.Texto(i));
        filas.push_back(fila);
    }
    return filas;
}

} // namespace pluva
