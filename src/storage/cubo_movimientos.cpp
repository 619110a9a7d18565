#include "storage/cubo_movimientos.h"

#include <QCollator>
#include <QHash>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "core/basedatos.h"
#include "core/fechas.h"
#include "domain/combos_dominio.h"
#include "platform/libro.h"
#include "platform/libro_xlsx.h"

namespace pluva {

namespace {

// The quantity column of each class.
QString ColumnaClase(int clase) {
    switch (clase) {
    case 2: return QStringLiteral("MovPos");
    case 3: return QStringLiteral("MovSal");
    case 4: return QStringLiteral("MovNeg");
    default: return QStringLiteral("MovEnt");
    }
}

// A key of up to five item indices of the row levels and five of the column levels; -1
// beyond a prefix (the levels summed over).
using Clave = std::array<int, 2 * kCamposCubo>;

struct HashClave {
    size_t operator()(const Clave& c) const noexcept {
        size_t h = 1469598103934665603ull;
        for (int v : c) {
            h ^= static_cast<size_t>(static_cast<unsigned>(v));
            h *= 1099511628211ull;
        }
        return h;
    }
};

struct Suma {
    double cantidad = 0;
    double total = 0;
};

// The items of one field in display order, and each row's item index.
struct Elementos {
    std::vector<QString> valores;    // by index
    std::vector<int> orden;          // index -> position in display order
    std::vector<int> porFila;        // row -> index
};

Elementos ElementosCampo(const std::vector<FilaCubo>& filas, CampoCubo campo) {
    Elementos e;
    e.porFila.resize(filas.size());
    QHash<QString, int> indices;
    for (size_t i = 0; i < filas.size(); ++i) {
        const FilaCubo& f = filas[i];
        QString v;
        switch (campo) {
        case CampoCubo::Suministros: v = f.suministro; break;
        case CampoCubo::Anio: v = QString::number(f.anio); break;
        case CampoCubo::Trimestre: v = QString::number(f.trimestre); break;
        case CampoCubo::Mes: v = QString::number(f.mes); break;
        case CampoCubo::Costo: v = f.costo; break;
        }
        auto it = indices.constFind(v);
        if (it == indices.constEnd()) {
            it = indices.insert(v, static_cast<int>(e.valores.size()));
            e.valores.push_back(v);
        }
        e.porFila[i] = it.value();
    }
    std::vector<int> posiciones(e.valores.size());
    for (size_t i = 0; i < posiciones.size(); ++i) posiciones[i] = static_cast<int>(i);
    if (campo == CampoCubo::Suministros) {
        QCollator colador{QLocale(QLocale::Spanish)};
        std::sort(posiciones.begin(), posiciones.end(),
                  [&](int a, int b) { return colador.compare(e.valores[a], e.valores[b]) < 0; });
    } else {
        std::sort(posiciones.begin(), posiciones.end(), [&](int a, int b) {
            const double va = Val(e.valores[a]), vb = Val(e.valores[b]);
            if (va != vb) return va < vb;
            return e.valores[a] < e.valores[b];
        });
    }
    e.orden.assign(e.valores.size(), 0);
    for (size_t p = 0; p < posiciones.size(); ++p) e.orden[posiciones[p]] = static_cast<int>(p);
    return e;
}

// One entry of an axis: a prefix of the levels (item positions), how many levels it
// fixes, and whether it is a data entry (all levels), a subtotal or the grand total.
struct Entrada {
    std::array<int, kCamposCubo> prefijo{};
    int nivel = 0;
    VistaCubo::Tipo tipo = VistaCubo::Tipo::Dato;
};

// The entries of an axis with `niveles` levels, from its distinct full tuples (sorted):
// each group followed by its subtotal, the grand total last.
std::vector<Entrada> EntradasEje(std::vector<std::array<int, kCamposCubo>> tuplas, int niveles) {
    std::vector<Entrada> r;
    if (niveles == 0) {
        r.push_back({{}, 0, VistaCubo::Tipo::Total});
        return r;
    }
    std::sort(tuplas.begin(), tuplas.end());
    tuplas.erase(std::unique(tuplas.begin(), tuplas.end()), tuplas.end());
    auto prefijoIgual = [](const std::array<int, kCamposCubo>& a, const std::array<int, kCamposCubo>& b, int k) {
        for (int i = 0; i < k; ++i)
            if (a[i] != b[i]) return false;
        return true;
    };
    auto subtotal = [&](const std::array<int, kCamposCubo>& t, int k) {
        Entrada e;
        e.prefijo.fill(-1);
        for (int i = 0; i < k; ++i) e.prefijo[i] = t[i];
        e.nivel = k;
        e.tipo = VistaCubo::Tipo::Subtotal;
        r.push_back(e);
    };
    for (size_t i = 0; i < tuplas.size(); ++i) {
        if (i > 0)
            for (int k = niveles - 1; k >= 1; --k)
                if (!prefijoIgual(tuplas[i - 1], tuplas[i], k)) subtotal(tuplas[i - 1], k);
        Entrada e;
        e.prefijo = tuplas[i];
        e.nivel = niveles;
        r.push_back(e);
    }
    if (!tuplas.empty())
        for (int k = niveles - 1; k >= 1; --k) subtotal(tuplas.back(), k);
    Entrada total;
    total.prefijo.fill(-1);
    total.tipo = VistaCubo::Tipo::Total;
    r.push_back(total);
    return r;
}

QString Agrupado(double valor, int decimales) {
    QString texto = QString::number(std::fabs(valor), 'f', decimales);
    const int punto = decimales > 0 ? static_cast<int>(texto.indexOf(QLatin1Char('.'))) : static_cast<int>(texto.size());
    for (int i = punto - 3; i > 0; i -= 3) texto.insert(i, QLatin1Char(','));
    const bool negativo = valor < 0 && std::round(std::fabs(valor) * std::pow(10.0, decimales)) > 0;
    return negativo ? QStringLiteral("-") + texto : texto;
}

} // namespace

std::vector<OpcionCombo> OpcionesClasesMovimiento(Conexion& db) {
    return LeerOpciones(db, QStringLiteral("Id"), QStringLiteral("Tip"),
                        QStringLiteral("SELECT a.ClaNro AS Id, MIN(a.MvsCla) AS Tip FROM TblMovimientos AS a "
                                       "GROUP BY a.ClaNro ORDER BY a.ClaNro ASC"));
}

std::vector<OpcionCombo> OpcionesTiposMovimiento(Conexion& db, int clase) {
    return LeerOpciones(db, QStringLiteral("Id"), QStringLiteral("Tip"),
                        QStringLiteral("SELECT a.MvsId AS Id, a.MvsTip AS Tip FROM TblMovimientos AS a "
                                       "WHERE a.ClaNro = ? ORDER BY a.MvsId ASC"),
                        {clase});
}

Sentencia ConsultaCubo(const FiltroCubo& f) {
    const QString q = QStringLiteral("a.") + ColumnaClase(f.clase);
    Sentencia s;
    s.sql = QStringLiteral(
                "SELECT COALESCE(b.SelNom, '') || ', ' || COALESCE(b.SelFof, '') || ', ' || COALESCE(b.SelCon, ''), "
                "CAST(substr(a.MovFch, 1, 4) AS INTEGER) AS Ano, "
                "(CAST(substr(a.MovFch, 6, 2) AS INTEGER) + 2) / 3 AS Tri, "
                "CAST(substr(a.MovFch, 6, 2) AS INTEGER) AS Mes, "
                "a.MovCos AS Uni, SUM(%1) AS Can, SUM(%1 * CAST(a.MovCos AS REAL)) AS Tot "
                "FROM TblMovimiento AS a INNER JOIN TblSeleccion AS b ON a.SelId = b.SelId "
                "WHERE a.SelId > 0 AND %1 > 0 ")
                .arg(q);
    Condiciones c;
    if (f.clase >= 2 && f.mvsId > 0) c.Fija(QStringLiteral("AND a.MvsId = ? "), {f.mvsId});
    if (f.finId > 0) c.Fija(QStringLiteral("AND a.FinId = ? "), {f.finId});
    if (f.finId == 2) c.Fija(QStringLiteral("AND a.PrgId = ? "), {f.prgId});
    if (f.grupo > 0 && f.grupo < 100)
        c.Fija(QStringLiteral("AND a.SelId IN (SELECT m.SelId FROM TblClasificacion AS m WHERE m.ClaId = ?) "), {f.grupo});
    else if (f.grupo >= 100)
        c.Fija(QStringLiteral("AND b.SelCod IN (SELECT m.MonCod FROM TblMonitoreo AS m WHERE m.MonId = ?) "), {f.grupo});
    c.Fija(QStringLiteral("AND b.SelAct = 1 "));
    Agregar(s, c);
    s.sql += QStringLiteral("GROUP BY a.SelId, Ano, Mes, a.MovCos ORDER BY a.SelId, Ano, Mes, a.MovCos");
    return s;
}

std::vector<FilaCubo> LeerCubo(Conexion& db, const FiltroCubo& filtro) {
    const Sentencia s = ConsultaCubo(filtro);
    std::vector<FilaCubo> r;
    Consulta q = db.Consultar(s.sql, s.parametros);
    while (q.Siguiente()) {
        FilaCubo f;
        f.suministro = q.Texto(0);
        f.anio = static_cast<int>(q.Entero(1));
        f.trimestre = static_cast<int>(q.Entero(2));
        f.mes = static_cast<int>(q.Entero(3));
        f.costo = q.Texto(4);
        f.cantidad = q.Real(5);
        f.total = q.Real(6);
        r.push_back(std::move(f));
    }
    return r;
}

QString NombreCampoCubo(CampoCubo campo) {
    switch (campo) {
    case CampoCubo::Suministros: return QStringLiteral("Suministros");
    case CampoCubo::Anio: return QStringLiteral("Año");
    case CampoCubo::Trimestre: return QStringLiteral("Trimestre");
    case CampoCubo::Mes: return QStringLiteral("Mes");
    case CampoCubo::Costo: return QStringLiteral("C./Unitario");
    }
    return {};
}

QString RotularElementoCubo(CampoCubo campo, const QString& valor) {
    switch (campo) {
    case CampoCubo::Trimestre: {
        static const QStringList sufijos{QStringLiteral("er."), QStringLiteral("do."), QStringLiteral("er."),
                                         QStringLiteral("to.")};
        const int t = valor.toInt();
        if (t >= 1 && t <= 4 && valor == QString::number(t)) return valor + sufijos[t - 1];
        return valor;
    }
    case CampoCubo::Mes: {
        const int m = valor.toInt();
        if (m < 1 || m > 12) return valor;
        return QLocale(QLocale::Spanish).monthName(m, QLocale::ShortFormat);
    }
    case CampoCubo::Costo: return valor + QStringLiteral(" Bs.");
    default: return valor;
    }
}

QString NombreMedidaCubo(int medida) {
    return medida == 0 ? QStringLiteral("Cantidad ") : QStringLiteral("C./Total ");
}

QString FormatoMedidaCubo(int medida, double valor) { return Agrupado(valor, medida == 0 ? 0 : 2); }

std::vector<CampoCubo> DisenoCubo::SinUsar() const {
    std::vector<CampoCubo> r;
    for (int i = 0; i < kCamposCubo; ++i) {
        const auto c = static_cast<CampoCubo>(i);
        if (std::find(filas.begin(), filas.end(), c) == filas.end() &&
            std::find(columnas.begin(), columnas.end(), c) == columnas.end())
            r.push_back(c);
    }
    return r;
}

void DisenoCubo::Mover(CampoCubo campo, int eje, int posicion) {
    filas.erase(std::remove(filas.begin(), filas.end(), campo), filas.end());
    columnas.erase(std::remove(columnas.begin(), columnas.end(), campo), columnas.end());
    if (eje != 0 && eje != 1) return;
    std::vector<CampoCubo>& destino = eje == 0 ? filas : columnas;
    posicion = std::clamp(posicion, 0, static_cast<int>(destino.size()));
    destino.insert(destino.begin() + posicion, campo);
}

VistaCubo CalcularCubo(const std::vector<FilaCubo>& filas, const DisenoCubo& diseno) {
    const int nf = static_cast<int>(diseno.filas.size());
    const int nc = static_cast<int>(diseno.columnas.size());
    std::vector<int> medidas;
    if (diseno.cantidad) medidas.push_back(0);
    if (diseno.total) medidas.push_back(1);
    if (medidas.empty()) medidas.push_back(0);
    const int nm = static_cast<int>(medidas.size());

    // Items of the fields in use, by display position.
    std::array<Elementos, kCamposCubo> elementos;
    std::array<bool, kCamposCubo> usado{};
    for (CampoCubo c : diseno.filas) usado[static_cast<int>(c)] = true;
    for (CampoCubo c : diseno.columnas) usado[static_cast<int>(c)] = true;
    for (int i = 0; i < kCamposCubo; ++i)
        if (usado[i]) elementos[i] = ElementosCampo(filas, static_cast<CampoCubo>(i));
    auto posicion = [&](CampoCubo c, size_t fila) {
        const Elementos& e = elementos[static_cast<int>(c)];
        return e.orden[e.porFila[fila]];
    };
    // The position -> value of each field.
    std::array<std::vector<QString>, kCamposCubo> valorEn;
    for (int i = 0; i < kCamposCubo; ++i) {
        if (!usado[i]) continue;
        valorEn[i].resize(elementos[i].valores.size());
        for (size_t k = 0; k < elementos[i].valores.size(); ++k) valorEn[i][elementos[i].orden[k]] = elementos[i].valores[k];
    }

    // Sums at every combination of a row prefix and a column prefix.
    std::unordered_map<Clave, Suma, HashClave> sumas;
    sumas.reserve(filas.size() * 4 + 16);
    std::vector<std::array<int, kCamposCubo>> tuplasFila, tuplasColumna;
    tuplasFila.reserve(filas.size());
    tuplasColumna.reserve(filas.size());
    for (size_t i = 0; i < filas.size(); ++i) {
        std::array<int, kCamposCubo> tf, tc;
        tf.fill(-1);
        tc.fill(-1);
        for (int k = 0; k < nf; ++k) tf[k] = posicion(diseno.filas[k], i);
        for (int k = 0; k < nc; ++k) tc[k] = posicion(diseno.columnas[k], i);
        tuplasFila.push_back(tf);
        tuplasColumna.push_back(tc);
        for (int lf = 0; lf <= nf; ++lf)
            for (int lc = 0; lc <= nc; ++lc) {
                Clave clave;
                clave.fill(-1);
                for (int k = 0; k < lf; ++k) clave[k] = tf[k];
                for (int k = 0; k < lc; ++k) clave[kCamposCubo + k] = tc[k];
                Suma& s = sumas[clave];
                s.cantidad += filas[i].cantidad;
                s.total += filas[i].total;
            }
    }
    const std::vector<Entrada> ejeFilas = EntradasEje(std::move(tuplasFila), nf);
    const std::vector<Entrada> ejeColumnas = EntradasEje(std::move(tuplasColumna), nc);

    VistaCubo v;
    v.filasFijas = nc + 1;
    v.columnasFijas = std::max(nf, 1);
    const int columnas = v.columnasFijas + static_cast<int>(ejeColumnas.size()) * nm;
    v.celdas.assign(v.filasFijas + ejeFilas.size(), std::vector<VistaCubo::Celda>(columnas));

    auto rotulo = [&](CampoCubo c, int pos) { return RotularElementoCubo(c, valorEn[static_cast<int>(c)][pos]); };
    // Column titles: one row per column level, the measures in the last fixed row.
    for (size_t j = 0; j < ejeColumnas.size(); ++j) {
        const Entrada& e = ejeColumnas[j];
        const int col = v.columnasFijas + static_cast<int>(j) * nm;
        const Entrada* antes = j > 0 ? &ejeColumnas[j - 1] : nullptr;
        for (int k = 0; k < nc; ++k) {
            QString t;
            if (e.tipo == VistaCubo::Tipo::Dato) {
                // A level's caption where its item starts.
                bool nuevo = !antes || antes->tipo != VistaCubo::Tipo::Dato;
                for (int i = 0; i <= k && !nuevo; ++i) nuevo = antes->prefijo[i] != e.prefijo[i];
                if (nuevo) t = rotulo(diseno.columnas[k], e.prefijo[k]);
            } else if (e.tipo == VistaCubo::Tipo::Subtotal && k == e.nivel - 1) {
                t = rotulo(diseno.columnas[k], e.prefijo[k]) + QStringLiteral(" Total");
            } else if (e.tipo == VistaCubo::Tipo::Total && k == 0) {
                t = QStringLiteral("Total");
            }
            v.celdas[k][col].texto = t;
            v.celdas[k][col].tipo = e.tipo == VistaCubo::Tipo::Dato ? VistaCubo::Tipo::Titulo : e.tipo;
        }
        for (int m = 0; m < nm; ++m) {
            auto& celda = v.celdas[nc][col + m];
            celda.texto = NombreMedidaCubo(medidas[m]);
            celda.tipo = e.tipo == VistaCubo::Tipo::Dato ? VistaCubo::Tipo::Titulo : e.tipo;
        }
    }
    // Row titles of the fixed rows' corner: the row fields' names.
    for (int k = 0; k < nf; ++k) v.celdas[nc][k].texto = NombreCampoCubo(diseno.filas[k]);

    for (size_t i = 0; i < ejeFilas.size(); ++i) {
        const Entrada& e = ejeFilas[i];
        const int fila = v.filasFijas + static_cast<int>(i);
        const Entrada* antes = i > 0 ? &ejeFilas[i - 1] : nullptr;
        for (int k = 0; k < v.columnasFijas; ++k) {
            QString t;
            if (e.tipo == VistaCubo::Tipo::Dato) {
                bool nuevo = !antes || antes->tipo != VistaCubo::Tipo::Dato;
                for (int j = 0; j <= k && !nuevo; ++j) nuevo = antes->prefijo[j] != e.prefijo[j];
                if (nuevo) t = rotulo(diseno.filas[k], e.prefijo[k]);
            } else if (e.tipo == VistaCubo::Tipo::Subtotal && k == e.nivel - 1) {
                t = rotulo(diseno.filas[k], e.prefijo[k]) + QStringLiteral(" Total");
            } else if (e.tipo == VistaCubo::Tipo::Total && k == 0) {
                t = QStringLiteral("Total");
            }
            v.celdas[fila][k].texto = t;
            v.celdas[fila][k].tipo = e.tipo == VistaCubo::Tipo::Dato ? VistaCubo::Tipo::Titulo : e.tipo;
        }
        for (size_t j = 0; j < ejeColumnas.size(); ++j) {
            const Entrada& ec = ejeColumnas[j];
            Clave clave;
            clave.fill(-1);
            for (int k = 0; k < e.nivel; ++k) clave[k] = e.prefijo[k];
            for (int k = 0; k < ec.nivel; ++k) clave[kCamposCubo + k] = ec.prefijo[k];
            const auto it = sumas.find(clave);
            const VistaCubo::Tipo tipo = e.tipo == VistaCubo::Tipo::Total || ec.tipo == VistaCubo::Tipo::Total
                                             ? VistaCubo::Tipo::Total
                                         : e.tipo == VistaCubo::Tipo::Subtotal || ec.tipo == VistaCubo::Tipo::Subtotal
                                             ? VistaCubo::Tipo::Subtotal
                                             : VistaCubo::Tipo::Dato;
            for (int m = 0; m < nm; ++m) {
                auto& celda = v.celdas[fila][v.columnasFijas + static_cast<int>(j) * nm + m];
                celda.tipo = tipo;
                celda.medida = medidas[m];
                if (it == sumas.end()) continue;
                celda.numero = true;
                celda.valor = medidas[m] == 0 ? it->second.cantidad : it->second.total;
                celda.texto = FormatoMedidaCubo(medidas[m], celda.valor);
            }
        }
    }
    return v;
}

Libro LibroCubo(const VistaCubo& vista) {
    Libro l;
    EstiloCelda titulo;
    titulo.negrita = true;
    titulo.bordes = true;
    titulo.relleno = 0xE0E0E0;
    std::array<EstiloCelda, 2> numero;
    numero[0].formato = QStringLiteral("#,##0");
    numero[1].formato = QStringLiteral("#,##0.00");
    for (auto& e : numero) e.bordes = true;
    std::array<EstiloCelda, 2> numeroTotal = numero;
    for (auto& e : numeroTotal) e.negrita = true;
    for (int f = 0; f < vista.Filas(); ++f)
        for (int c = 0; c < vista.Columnas(); ++c) {
            const VistaCubo::Celda& celda = vista.celdas[f][c];
            const bool fija = f < vista.filasFijas || c < vista.columnasFijas;
            if (celda.numero) {
                l.EscribirNumero(f + 1, c + 1, celda.valor);
                l.FijarEstilo(f + 1, c + 1,
                              celda.tipo == VistaCubo::Tipo::Dato ? numero[celda.medida] : numeroTotal[celda.medida]);
            } else if (fija) {
                if (!celda.texto.isEmpty()) l.EscribirTexto(f + 1, c + 1, celda.texto);
                l.FijarEstilo(f + 1, c + 1, titulo);
            }
        }
    for (int c = 0; c < vista.Columnas(); ++c) l.FijarAnchoColumna(c + 1, c < vista.columnasFijas ? 40 : 14);
    l.Pagina().horizontal = true;
    return l;
}

QString NombreArchivoCubo(const QDate& hoy) {
    return QStringLiteral("Movimiento-Suministros_") + hoy.toString(QStringLiteral("dd-MM-yyyy")) +
           QStringLiteral(".xlsx");
}

bool ExportarCubo(const VistaCubo& vista, const QString& ruta, QString* error) {
    // The writer saves through a scratch file beside the path and moves it over the path
    // only when the workbook is complete.
    return GuardarLibroXlsx(LibroCubo(vista), ruta, QString(), error);
}

} // namespace pluva
