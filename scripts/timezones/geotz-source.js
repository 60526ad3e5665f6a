// Fetches the pinned geo-tz package with `npm pack`, checks its integrity and reads its zone
// boundary data (the "all" data set: every zone kept apart). Shared by generate and check.
'use strict';

const childProcess = require('child_process');
const crypto = require('crypto');
const fs = require('fs');
const os = require('os');
const path = require('path');

const PACKAGE = 'geo-tz';
const VERSION = '8.1.10';
const INTEGRITY =
    'sha512-o7P79JIc9it6V0Nl1h3DlPJ12LMCnpuR0ePmJ+TqNggmGF+7snk6+7Q714te8XAGGvOiY2cJGxRiN/cA5xwFVw==';

function makeTempFolder() {
    return fs.mkdtempSync(path.join(os.tmpdir(), 'orvane-tz-'));
}

// Downloads the tarball into folder (or takes the one given), refuses it unless its hash matches
// the pinned integrity, and unpacks it. Gives the path of the unpacked package folder.
function fetchPackage(folder, tarball) {
    if (!tarball) {
        childProcess.execFileSync(
            'npm', ['pack', `${PACKAGE}@${VERSION}`, '--pack-destination', folder, '--silent'],
            {stdio: ['ignore', 'ignore', 'inherit']});
        tarball = path.join(folder, `${PACKAGE}-${VERSION}.tgz`);
    }
    const bytes = fs.readFileSync(tarball);
    const actual = 'sha512-' + crypto.createHash('sha512').update(bytes).digest('base64');
    if (actual !== INTEGRITY) {
        throw new Error(`${tarball}: integrity ${actual} does not match the pinned ${INTEGRITY}`);
    }
    const unpacked = path.join(folder, 'unpacked');
    fs.mkdirSync(unpacked, {recursive: true});
    childProcess.execFileSync('tar', ['xzf', tarball, '-C', unpacked]);
    return {tarball, packageFolder: path.join(unpacked, 'package')};
}

// --- A minimal reader of the package's geobuf (protocol buffer) feature collections. ---

function readVarint(r) {
    let value = 0;
    let scale = 1;
    for (;;) {
        const b = r.buf[r.pos++];
        value += (b & 0x7f) * scale;
        if (!(b & 0x80))
            return value;
        scale *= 128;
    }
}

function zigzag(n) {
    return n % 2 === 1 ? -(n + 1) / 2 : n / 2;
}

function forEachField(r, callback) {
    while (r.pos < r.end) {
        const key = readVarint(r);
        const field = Math.floor(key / 8);
        const wireType = key & 7;
        if (wireType === 2) {
            const len = readVarint(r);
            const sub = {buf: r.buf, pos: r.pos, end: r.pos + len};
            r.pos += len;
            callback(field, sub);
        } else if (wireType === 0) {
            callback(field, readVarint(r));
        } else if (wireType === 1) {
            r.pos += 8;
        } else if (wireType === 5) {
            r.pos += 4;
        } else {
            throw new Error(`unexpected wire type ${wireType}`);
        }
    }
}

function readPacked(sub, signed) {
    const out = [];
    while (sub.pos < sub.end) {
        const v = readVarint(sub);
        out.push(signed ? zigzag(v) : v);
    }
    return out;
}

function text(sub) {
    return sub.buf.toString('utf8', sub.pos, sub.end);
}

// Splits a geometry's delta-coded coordinates into rings of absolute integer points
// (units of 10^-precision degrees); every ring is closed implicitly.
function geometryRings(geometry) {
    const c = geometry.coords;
    let ringLengths;
    const lengths = geometry.lengths;
    if (!lengths || lengths.length === 0) {
        ringLengths = [c.length / 2];
    } else if (geometry.type === 4) {
        ringLengths = lengths;
    } else if (geometry.type === 5) {
        ringLengths = [];
        let i = 1;
        for (let p = 0; p < lengths[0]; p++) {
            const rings = lengths[i++];
            for (let k = 0; k < rings; k++)
                ringLengths.push(lengths[i++]);
        }
    } else {
        throw new Error(`unexpected geometry type ${geometry.type}`);
    }
    const rings = [];
    let start = 0;
    for (const n of ringLengths) {
        const ring = [];
        let x = 0;
        let y = 0;
        for (let k = 0; k < n; k++) {
            x += c[(start + k) * 2];
            y += c[(start + k) * 2 + 1];
            ring.push([x, y]);
        }
        rings.push(ring);
        start += n;
    }
    return rings;
}

// Decodes the feature collection at [pos, pos + len) of the data file into
// {precision, features: [{tzid, rings}]}.
function decodeFeatures(data, pos, len) {
    const r = {buf: data, pos, end: pos + len};
    const keys = [];
    let precision = 6;
    let dimensions = 2;
    const features = [];
    forEachField(r, (field, v) => {
        if (field === 1) {
            keys.push(text(v));
        } else if (field === 2) {
            dimensions = v;
        } else if (field === 3) {
            precision = v;
        } else if (field === 4) {
            forEachField(v, (f2, feature) => {
                if (f2 !== 1)
                    return;
                let geometry = null;
                const values = [];
                let properties = [];
                forEachField(feature, (f3, x) => {
                    if (f3 === 1) {
                        const g = {type: 0, lengths: null, coords: []};
                        forEachField(x, (f4, y) => {
                            if (f4 === 1)
                                g.type = y;
                            else if (f4 === 2)
                                g.lengths = readPacked(y, false);
                            else if (f4 === 3)
                                g.coords = readPacked(y, true);
                            else if (f4 === 4)
                                throw new Error('geometry collections are not expected');
                        });
                        geometry = g;
                    } else if (f3 === 13) {
                        let s = null;
                        forEachField(x, (f5, y) => {
                            if (f5 === 1)
                                s = text(y);
                        });
                        values.push(s);
                    } else if (f3 === 14) {
                        properties = readPacked(x, false);
                    }
                });
                let tzid = null;
                for (let i = 0; i + 1 < properties.length; i += 2) {
                    if (keys[properties[i]] === 'tzid')
                        tzid = values[properties[i + 1]];
                }
                if (!tzid || !geometry)
                    throw new Error('feature without tzid or geometry');
                features.push({tzid, rings: geometryRings(geometry)});
            });
        } else {
            throw new Error(`unexpected top-level field ${field}`);
        }
    });
    if (dimensions !== 2)
        throw new Error(`unexpected dimensions ${dimensions}`);
    return {precision, features};
}

function loadAllDataSet(packageFolder) {
    const dataFolder = path.join(packageFolder, 'data');
    const index = JSON.parse(fs.readFileSync(path.join(dataFolder, 'timezones.geojson.index.json')));
    const data = fs.readFileSync(path.join(dataFolder, 'timezones.geojson.geo.dat'));
    return {index, data};
}

module.exports = {
    PACKAGE,
    VERSION,
    INTEGRITY,
    makeTempFolder,
    fetchPackage,
    decodeFeatures,
    loadAllDataSet,
};
