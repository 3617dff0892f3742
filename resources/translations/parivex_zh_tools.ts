<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>Base64UrlTool</name>
    <message>
        <source>Base64UrlTool</source>
        <translation>Base64Url工具</translation>
    </message>
    <message>
        <source>Copy Text Or Select File</source>
        <translation>复制文本或选择文件</translation>
    </message>
    <message>
        <source>Select File</source>
        <translation>选择文件</translation>
    </message>
    <message>
        <source>Convert Current Edit Select</source>
        <translation>转换当前编辑选中内容</translation>
    </message>
    <message>
        <source>Algorithm</source>
        <translation>算法</translation>
    </message>
    <message>
        <source>Base64 Encoding</source>
        <translation>Base64 编码</translation>
    </message>
    <message>
        <source>Base64Url Encoding</source>
        <translation>Base64Url 编码</translation>
    </message>
    <message>
        <source>Url Encoding</source>
        <translation>Url 编码</translation>
    </message>
    <message>
        <source>Base64 Decoding</source>
        <translation>Base64 解码</translation>
    </message>
    <message>
        <source>Base64Url Decoding</source>
        <translation>Base64Url 解码</translation>
    </message>
    <message>
        <source>Url Decoding</source>
        <translation>Url 解码</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清空</translation>
    </message>
    <message>
        <source>Copy to Clipboard</source>
        <translation>复制到剪切板</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>File %1 size exceeds 5M, skip ...</source>
        <translation>文件 %1 大小超过5M，跳过 ...</translation>
    </message>
    <message>
        <source>Error Null</source>
        <translation>错误 空</translation>
    </message>
    <message>
        <source>The input is not valid %1, nothing was decoded !</source>
        <translation>输入不是有效的 %1，未解码任何内容！</translation>
    </message>
    <message>
        <source>Copy to clipboard Finished!</source>
        <translation>复制到剪切板完成！</translation>
    </message>
</context>
<context>
    <name>ColumnEdit</name>
    <message>
        <source>ColumnEdit</source>
        <translation>列编辑</translation>
    </message>
    <message>
        <source>Insert Text</source>
        <translation>插入文本</translation>
    </message>
    <message>
        <source>Insert Num</source>
        <translation>插入数字</translation>
    </message>
    <message>
        <source>Initial value:</source>
        <translation>初始值：</translation>
    </message>
    <message>
        <source>increment:</source>
        <translation>增量：</translation>
    </message>
    <message>
        <source>Repetitions:</source>
        <translation>重复次数：</translation>
    </message>
    <message>
        <source>prefix string:</source>
        <translation>前缀字符串：</translation>
    </message>
    <message>
        <source>suffix string</source>
        <translation>后缀字符串</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>格式</translation>
    </message>
    <message>
        <source>Decimal </source>
        <translation>十进制 </translation>
    </message>
    <message>
        <source>Hex</source>
        <translation>十六进制</translation>
    </message>
    <message>
        <source>Capital</source>
        <translation>大写</translation>
    </message>
    <message>
        <source>Octal </source>
        <translation>八进制 </translation>
    </message>
    <message>
        <source>Binary</source>
        <translation>二进制</translation>
    </message>
    <message>
        <source>Align Width</source>
        <translation>对齐宽度</translation>
    </message>
    <message>
        <source>AlignLeft</source>
        <translation>左对齐</translation>
    </message>
    <message>
        <source>AlignRight</source>
        <translation>右对齐</translation>
    </message>
    <message>
        <source>Zero Pad At Head</source>
        <translation>头部补零</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>When the increment is negative, it can only be in decimal mode !</source>
        <translation>增量为负数时，只能使用十进制模式！</translation>
    </message>
</context>
<context>
    <name>GotoWin</name>
    <message>
        <source>line %1 column %2</source>
        <translation>行 %1 列 %2</translation>
    </message>
    <message>
        <source>column pos %1 is out of line end !</source>
        <translation>列位置 %1 超出行尾！</translation>
    </message>
</context>
<context>
    <name>GotoWinClass</name>
    <message>
        <source>GotoWin</source>
        <translation>跳转</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>选项</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>行</translation>
    </message>
    <message>
        <source>Offset</source>
        <translation>偏移</translation>
    </message>
    <message>
        <source>Current is here:</source>
        <translation>当前位置：</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Go to:</source>
        <translation>跳转到：</translation>
    </message>
    <message>
        <source>column:(optional)</source>
        <translation>列：（可选）</translation>
    </message>
    <message>
        <source>Max go Value:</source>
        <translation>最大跳转值：</translation>
    </message>
    <message>
        <source>many times</source>
        <translation>多次</translation>
    </message>
    <message>
        <source>Go</source>
        <translation>跳转</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>Return</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>Md5hash</name>
    <message>
        <source>Busy, please wait to complete or cancel the task</source>
        <translation>正忙，请等待完成或取消任务</translation>
    </message>
    <message>
        <source>File %1 %2 hash is 
%3
</source>
        <translation>文件 %1 的 %2 哈希值是 
%3
</translation>
    </message>
    <message>
        <source>Error Null</source>
        <translation>错误 空</translation>
    </message>
    <message>
        <source>Read large file %1 failed ... </source>
        <translation>读取大文件 %1 失败 ... </translation>
    </message>
    <message>
        <source>Cmp large file %1 finish !</source>
        <translation>大文件 %1 计算完成！</translation>
    </message>
    <message>
        <source>Deal large file size %1 filepath %2 , please wait ...</source>
        <translation>处理大文件，大小 %1 路径 %2 ，请稍候 ...</translation>
    </message>
    <message>
        <source>File %1 hash integrity rate %2% ...</source>
        <translation>文件 %1 哈希计算进度 %2% ...</translation>
    </message>
    <message>
        <source>Cmp large file %1 cancel !</source>
        <translation>大文件 %1 计算已取消！</translation>
    </message>
    <message>
        <source>Copy to clipboard Finished!</source>
        <translation>复制到剪切板完成！</translation>
    </message>
</context>
<context>
    <name>Md5hashClass</name>
    <message>
        <source>MD5 Hash</source>
        <translation>MD5 哈希</translation>
    </message>
    <message>
        <source>Copy Text Or Select File</source>
        <translation>复制文本或选择文件</translation>
    </message>
    <message>
        <source>Select File</source>
        <translation>选择文件</translation>
    </message>
    <message>
        <source>Algorithm</source>
        <translation>算法</translation>
    </message>
    <message>
        <source>MD4</source>
        <translation>MD4</translation>
    </message>
    <message>
        <source>SHA1</source>
        <translation>SHA1</translation>
    </message>
    <message>
        <source>SHA3_256</source>
        <translation>SHA3_256</translation>
    </message>
    <message>
        <source>MD5</source>
        <translation>MD5</translation>
    </message>
    <message>
        <source>SHA256</source>
        <translation>SHA256</translation>
    </message>
    <message>
        <source>Keccak_256</source>
        <translation>Keccak_256</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清空</translation>
    </message>
    <message>
        <source>Copy to Clipboard</source>
        <translation>复制到剪切板</translation>
    </message>
    <message>
        <source>Cancel Task</source>
        <translation>取消任务</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
</TS>
